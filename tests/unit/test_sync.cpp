// SPDX-License-Identifier: GPL-3.0-or-later
// Progress kept in step through a synced folder: the journal's lines, reading
// a journal that another machine wrote (or is still writing), and merging
// the events of two computers into one word database.
#include "review/ReviewStore.h"
#include "review/Statistics.h"
#include "store/Clock.h"
#include "store/FeatureSettings.h"
#include "store/Schema.h"
#include "sync/Event.h"
#include "sync/Journal.h"
#include "sync/JournalFile.h"
#include "sync/Merge.h"
#include "tests/support/FixtureWord.h"
#include "tests/support/ScratchDatabase.h"
#include "tests/support/TestName.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

namespace {

using namespace synced;

// The ids have the sixteen hex digits a journal accepts as a device id. Their order matters too:
// B's id sorts after A's, and the tie-break test for ratings of the same second counts on that. No
// event in these tests is made under deviceHere; it is the id of the computer that reads and
// merges.
const std::string deviceA = "aaaaaaaaaaaaaaaa";
const std::string deviceB = "bbbbbbbbbbbbbbbb";
const std::string deviceHere = "0123456789abcdef";

// A line with a checksum that fits its changed body (below).
std::string Resealed(const std::string& line);

// The texts hold the characters a tab-separated line format has trouble with: backslash, tab,
// newline, carriage return and the control byte 0x1f. The plain values matter as well, because the
// damage cases below search the formatted line for "grade", "Japan", "1760000000" and the fields
// 7, 3 and 0. Change one here and the matching find() no longer hits.
Event SampleEvent()
{
    Event event;
    event.id = {deviceA, 7};
    event.at = 1760000000;
    event.kind = EventKind::grade;
    event.word.entry = 1234560;
    event.word.idThere = 88;
    event.word.writtenForms = {"日本", "日\\本"};
    event.word.readings = {"にほん", "に\tほ\nん"};
    event.word.glosses = {"Japan", "a gloss with \x1f inside\r"};
    event.value = 3;
    event.before = 0;
    return event;
}

// ---- The journal's lines ----

TEST(SyncEventLine, ReadsBackWhatItWrote)
{
    const Event event = SampleEvent();
    const std::string line = FormatLine(event);
    ASSERT_EQ(line.back(), '\n');
    // One of the readings has a newline in it. If it went out unescaped, the first newline would
    // come before the end of the line and split the event in two.
    EXPECT_EQ(line.find('\n'), line.size() - 1) << "one event, one line";
    // ParseLine is given the line without its newline, so each round trip here cuts the last byte
    // off first.
    const std::optional<Event> read = ParseLine(line.substr(0, line.size() - 1));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, event);

    Event undo;
    undo.id = {deviceB, 2};
    undo.at = -5; // a clock before 1970 still reads back
    undo.kind = EventKind::undo;
    undo.target = {deviceB, 1};
    const std::string undoLine = FormatLine(undo);
    EXPECT_EQ(ParseLine(undoLine.substr(0, undoLine.size() - 1)), undo);

    Event setting;
    setting.id = {deviceB, 3};
    setting.kind = EventKind::setting;
    setting.setting = "review.new_per_day";
    setting.value = 35;
    const std::string settingLine = FormatLine(setting);
    EXPECT_EQ(ParseLine(settingLine.substr(0, settingLine.size() - 1)), setting);
    // Only the settings that travel.
    std::string local = settingLine.substr(0, settingLine.size() - 1);
    // 18 is the length of "review.new_per_day". The line is resealed afterwards, so its checksum
    // fits and the refusal has to come from the setting's name.
    local.replace(local.find("review.new_per_day"), 18, "desktop.zoom");
    EXPECT_FALSE(ParseLine(Resealed(local)));
}

// A line that was damaged on the way, or written by anything but this
// program, is no event at all.
struct DamageCase {
    const char* name;
    // Gets a good line without its newline and returns the damaged one. The lambdas in the table
    // capture nothing, which is what lets them convert to this plain function pointer.
    std::string (*damage)(std::string line);
};

// The first four cases leave the checksum wrong or absent. The others go through Resealed, so the
// checksum fits and the field itself must be refused. For the setting's name on a grade, the name
// is added to the last field before the checksum, and the "crc" behind it merely fills the
// checksum's place, since Resealed drops whatever follows the last tab.
const DamageCase damageCases[] = {
    {"one byte changed", [](std::string line) { line[12] ^= 1; return line; }},
    {"cut short", [](std::string line) { return line.substr(0, line.size() / 2); }},
    {"checksum missing", [](std::string line) { return line.substr(0, line.rfind('\t')); }},
    {"empty", [](std::string) { return std::string(); }},
    {"unknown kind", [](std::string line) { return Resealed(line.replace(line.find("grade"), 5, "erase")); }},
    {"grade out of range", [](std::string line) { return Resealed(line.replace(line.find("\t3\t0\t"), 5, "\t9\t0\t")); }},
    {"device id not hex", [](std::string line) { return Resealed(line.replace(3, 1, "Z")); }},
    {"sequence zero", [](std::string line) { return Resealed(line.replace(line.find("\t7\t"), 3, "\t0\t")); }},
    {"bad escape", [](std::string line) { return Resealed(line.replace(line.find("Japan"), 1, "\\q")); }},
    {"number with junk", [](std::string line) { return Resealed(line.replace(line.find("1760000000"), 10, "17600x0000")); }},
    {"a setting's name on a grade",
     [](std::string line) { return Resealed(line.substr(0, line.rfind('\t')) + "review.new_per_day\tcrc"); }},
    {"too long", [](std::string line) { return Resealed(line.replace(line.find("Japan"), 5, std::string(70000, 'J'))); }},
};

// The line with a checksum that fits its new body, so that only the check
// of the fields can refuse it.
std::string Resealed(const std::string& line)
{
    // Whatever stands after the last tab is taken for the old checksum and dropped, right or
    // wrong. The new one is worked out over the body without that tab.
    const std::string body = line.substr(0, line.rfind('\t'));
    unsigned long crc = 0;
    {
        // CRC-32 (ISO-HDLC, the one of zlib and PNG) worked out bit by bit,
        // apart from the journal's own.
        static const auto table = [] {
            // Entry n is what eight single-bit steps make of the byte n: shift right, and XOR the
            // polynomial in when a 1 falls out. For n = 128, seven shifts bring it down to 1 and
            // the eighth gives 0xedb88320. The table is static, so it is built on the first call
            // and then reused.
            std::array<unsigned long, 256> t{};
            for (unsigned long n = 0; n < 256; ++n) {
                unsigned long c = n;
                for (int k = 0; k < 8; ++k)
                    c = c & 1 ? 0xedb88320UL ^ (c >> 1) : c >> 1;
                t[n] = c;
            }
            return t;
        }();
        // This CRC starts from all ones and is inverted at the end. Both constants are 32 bits
        // wide and the steps between only shift right or XOR 32-bit entries, so the result stays
        // within eight hex digits even where unsigned long has 64 bits.
        crc = 0xffffffffUL;
        for (const unsigned char byte : body)
            crc = table[(crc ^ byte) & 0xff] ^ (crc >> 8);
        crc ^= 0xffffffffUL;
    }
    // Eight digits and the terminating zero. The format pads with leading zeros, so a small
    // checksum still fills all eight places.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08lx", crc);
    return body + '\t' + hex;
}

class SyncDamagedLine : public ::testing::TestWithParam<DamageCase> {};

// Runs once for each row of damageCases. An undamaged SampleEvent line does parse, as
// ReadsBackWhatItWrote shows, so a refusal here is due to the damage.
TEST_P(SyncDamagedLine, IsNoEvent)
{
    std::string line = FormatLine(SampleEvent());
    line.pop_back();
    EXPECT_FALSE(ParseLine(GetParam().damage(line)));
}

// GoogleTest takes only letters, digits and underscores in the name of a parameterised case, and
// the names in the table have spaces and apostrophes, so they go through TestName first.
INSTANTIATE_TEST_SUITE_P(Cases, SyncDamagedLine, ::testing::ValuesIn(damageCases),
                         [](const auto& info) { return TestName(info.param.name); });

TEST(SyncEventLine, TheResealingMatchesTheJournalsChecksum)
{
    // Else the cases above would test the checksum again, not the fields.
    std::string line = FormatLine(SampleEvent());
    line.pop_back();
    // Resealing an unchanged line must give the same bytes back, which holds only if the CRC above
    // and the one in FormatLine agree.
    EXPECT_EQ(Resealed(line), line);
}

// ---- Reading a journal ----

class SyncJournalFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // CreateTempFileName makes an empty file to reserve the name. That file has to go before a
        // directory of the same name can be made.
        folder = wxFileName::CreateTempFileName("vokabo-sync-").utf8_string();
        wxRemoveFile(folder);
        wxMkdir(folder);
        path = folder + "/" + JournalFileName(deviceA);
    }
    void TearDown() override { wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE); }

    // Everything is derived from seq, so a test can call Rating(3) again to get the event it
    // expects to read back. The value stays within 1 to 4: seq 1 gives 2, seq 3 gives 4, seq 4
    // gives 1.
    Event Rating(long long seq)
    {
        Event event;
        event.id = {deviceA, seq};
        event.at = 1760000000 + seq;
        event.value = 1 + seq % 4;
        event.word.readings = {"かな"};
        return event;
    }
    // Appends, so a second call continues the file as a sync engine delivering more bytes would.
    // The temporary stream closes at the end of the statement, which puts the text in the file
    // before the next ReadJournal. Binary mode keeps a newline at one byte, as the offsets are
    // compared with string sizes.
    void Write(const std::string& text)
    {
        std::ofstream(path, std::ios::binary | std::ios::app) << text;
    }

    std::string folder;
    std::string path;
};

TEST_F(SyncJournalFile, AHalfWrittenLineWaitsForItsEnd)
{
    const std::string third = FormatLine(Rating(3));
    Write(FormatLine(Rating(1)) + FormatLine(Rating(2)) + third.substr(0, 20));
    // Twenty bytes of the third line are there, without its newline. The read gives the two whole
    // events and a note, and nextOffset must stay at the start of the unfinished line.
    const JournalRead first = ReadJournal(path, deviceA, 0);
    ASSERT_EQ(first.events.size(), 2u);
    EXPECT_FALSE(first.note.empty());

    Write(third.substr(20));
    // Going on from nextOffset sees the third line from its first byte. Had the offset moved past
    // the twenty bytes already there, only the tail would be read, and that is no event.
    const JournalRead rest = ReadJournal(path, deviceA, first.nextOffset);
    ASSERT_EQ(rest.events.size(), 1u);
    EXPECT_EQ(rest.events[0], Rating(3));
    EXPECT_TRUE(rest.note.empty());
    EXPECT_EQ(ReadJournal(path, deviceA, rest.nextOffset).events.size(), 0u);
}

TEST_F(SyncJournalFile, ADamagedLineEndsTheReadWithANote)
{
    std::string second = FormatLine(Rating(2));
    // Overwrites a byte in place, so the line keeps its length and its newline, but the checksum
    // no longer fits.
    second[5] = '#';
    Write(FormatLine(Rating(1)) + second + FormatLine(Rating(3)));
    const JournalRead read = ReadJournal(path, deviceA, 0);
    ASSERT_EQ(read.events.size(), 1u);
    EXPECT_NE(read.note.find("line 2"), std::string::npos) << read.note;
    EXPECT_EQ(read.nextOffset, static_cast<long long>(FormatLine(Rating(1)).size()));
}

TEST_F(SyncJournalFile, AnEventOfAnotherDeviceInTheFileIsNotTaken)
{
    Event stranger = Rating(1);
    stranger.id.device = deviceB;
    // The device is changed before FormatLine runs, so the stranger's checksum is right. What
    // refuses it is that its id does not belong to the device whose journal is being read.
    Write(FormatLine(Rating(1)) + FormatLine(stranger));
    const JournalRead read = ReadJournal(path, deviceA, 0);
    EXPECT_EQ(read.events.size(), 1u);
    EXPECT_FALSE(read.note.empty());
}

TEST_F(SyncJournalFile, AFileShorterThanWhatWasReadIsReadFromTheStart)
{
    Write(FormatLine(Rating(1)));
    // The offset 100000 lies far beyond the single line in the file. Reading from there would find
    // nothing, so one event shows that the read began at zero. Events met a second time this way
    // do no harm, as ApplyEvents skips those it already has.
    EXPECT_EQ(ReadJournal(path, deviceA, 100000).events.size(), 1u);
}

TEST_F(SyncJournalFile, OnlyOtherDevicesJournalsAreRead)
{
    // Writing nothing still creates the file, and that is enough here because the journals are
    // picked by file name.
    Write("");
    std::ofstream(folder + "/" + JournalFileName(deviceHere)) << "";
    std::ofstream(folder + "/vokabo-nothex..........journal") << "";
    std::ofstream(folder + "/notes.txt") << "";
    const std::vector<JournalPath> journals = OtherJournals(folder, deviceHere);
    // Of the four files three drop out: this device's own journal, the one whose name has no hex
    // id, and the notes. The missing file below gives no events rather than an exception.
    ASSERT_EQ(journals.size(), 1u);
    EXPECT_EQ(journals[0].device, deviceA);
    EXPECT_TRUE(ReadJournal(folder + "/missing", deviceA, 0).events.empty());
}

// ---- Merging ----

constexpr std::time_t day = 24 * 60 * 60;

// Three words in a word database of their own.
const FixtureWord fixtureWords[] = {
    {101, {L"日本"}, {L"にほん"}, {"Japan"}, {"&n;"}},
    {102, {L"水"}, {L"みず"}, {"water"}, {"&n;"}},
    {103, {}, {L"すし"}, {"sushi"}, {"&n;"}},
};

class SyncMerge : public ::testing::Test {
protected:
    // Ten in the morning, local time, on the day that holds the sample time. The tests add minutes
    // and whole days to it; from ten o'clock neither a few minutes nor a clock change of an hour
    // pushes a review into a neighbouring day, which would change elapsed_days.
    void SetUp() override { morning = StartOfLocalDay(LocalDay(1760000000)) + 10 * 60 * 60; }
    void TearDown() override
    {
        // The databases are destroyed first, so that their files are no longer open when they are
        // removed.
        databases.clear();
        for (const wxString& path : paths)
            RemoveScratchDatabase(path);
    }

    // A word database with the fixture words under ids shifted by idShift,
    // and glosses with suffix appended (another dictionary release).
    WordDatabase& NewDatabase(int idShift = 0, const wxString& glossSuffix = "", bool byEntry = false)
    {
        const wxString path = NewScratchDatabasePath("vokabo-sync-db-");
        {
            wxSQLite3Database file;
            file.Open(path);
            CreateWordSchema(file);
            // Copied by value, because the id and the glosses are changed for this one database
            // and fixtureWords is shared by the tests.
            for (FixtureWord word : fixtureWords) {
                word.id += idShift;
                for (wxString& gloss : word.glosses)
                    gloss += glossSuffix;
                InsertFixtureWord(file, word);
            }
            file.ExecuteUpdate("CREATE TABLE dictionary_source (format TEXT NOT NULL, ids TEXT NOT NULL, "
                               "file TEXT NOT NULL, imported TEXT NOT NULL)");
            // This row records whether the word ids are the dictionary's entry numbers or just
            // line numbers. An entry number in an event can be matched against the ids only in the
            // first case.
            file.ExecuteUpdate(wxString("INSERT INTO dictionary_source VALUES ('edict', '")
                               + (byEntry ? "entry" : "line") + "', 'f', 'd')");
            file.Close();
        }
        paths.push_back(path);
        // Held by pointer so that the reference returned stays valid when a later call makes the
        // vector grow. Several tests keep two or three of these databases at once.
        databases.push_back(std::make_unique<WordDatabase>());
        databases.back()->Open(path);
        return *databases.back();
    }

    // Names a word by its texts, as UTF-8. Unless a test sets the entry or the id there, the merge
    // has just these texts to find the word by.
    WordKey Key(const FixtureWord& word, std::optional<long long> entry = std::nullopt)
    {
        WordKey key;
        key.entry = entry;
        for (const wxString& form : word.writtenForms)
            key.writtenForms.push_back(form.utf8_string());
        for (const wxString& reading : word.readings)
            key.readings.push_back(reading.utf8_string());
        for (const wxString& gloss : word.glosses)
            key.glosses.push_back(gloss.utf8_string());
        return key;
    }

    // The value is the grade or rating; deletions and undos leave it at 0. The key is built
    // without an entry number, so these events find their word by its texts.
    Event Make(const std::string& device, long long seq, std::time_t at, EventKind kind, const FixtureWord& word,
               long long value = 0)
    {
        Event event;
        event.id = {device, seq};
        event.at = at;
        event.kind = kind;
        event.word = Key(word);
        event.value = value;
        event.before = 0;
        return event;
    }

    // The word passed to Make is replaced at once by the target's. What ties the undo to its event
    // is the target id, which may belong to a journal applied earlier.
    Event Undo(const std::string& device, long long seq, std::time_t at, const Event& target)
    {
        Event event = Make(device, seq, at, EventKind::undo, fixtureWords[0]);
        event.word = target.word;
        event.target = target.id;
        return event;
    }

    // What the merge decides, row by row, without the rows' own ids (each
    // computer numbers its rows itself).
    std::string Tables(WordDatabase& db)
    {
        std::ostringstream out;
        // Writes one line per row with the columns parted by bars, and a line of dashes after each
        // table, so that a row missing from one table cannot be made up for by a row in the next.
        const auto dump = [&](const char* sql) {
            db.ForEachRow(sql, {}, [&](const SqlRow& row) {
                for (int column = 0; column < row.ColumnCount(); ++column)
                    out << row.Text(column).utf8_string() << (column + 1 < row.ColumnCount() ? "|" : "\n");
            });
            out << "--\n";
        };
        dump("SELECT id, frequency_id FROM main ORDER BY id");
        // Ordered by rowid and not by content: a word that was deleted and brought back must have
        // its written forms in their old places among the rows. The review log below is sorted by
        // content instead, since its insertion order depends on which journal came first.
        dump("SELECT main_id, kanji FROM kanji ORDER BY rowid");
        dump("SELECT main_id, reviewed_at, grade, elapsed_days FROM review_log ORDER BY main_id, reviewed_at, grade");
        dump("SELECT main_id, stability, difficulty, due, last_review, reps, lapses FROM memory_state ORDER BY main_id");
        dump("SELECT main_id FROM deleted_word ORDER BY main_id");
        return out.str();
    }

    // Gives -1 when the word has no row in main, because the callback then does not run. That
    // tells a deleted word from an unrated one, which has 0.
    long long Rating(WordDatabase& db, long long word)
    {
        long long rating = -1;
        db.ForEachRow("SELECT frequency_id FROM main WHERE id = ?1", {word},
                      [&rating](const SqlRow& row) { rating = row.Int64(0); });
        return rating;
    }

    std::time_t morning = 0;
    std::vector<wxString> paths;
    std::vector<std::unique_ptr<WordDatabase>> databases;
};

TEST_F(SyncMerge, AnyOrderAndTwiceGiveTheSameTables)
{
    const Event deletionA = Make(deviceA, 4, morning + 3 * day, EventKind::deletion, fixtureWords[2]);
    const Event gradeB = Make(deviceB, 2, morning + day + 60, EventKind::grade, fixtureWords[0], 1);
    // The first five events are A's journal and the last five B's, each in sequence order. The
    // split at begin() + 5 further down relies on this layout.
    const std::vector<Event> events = {
        Make(deviceA, 1, morning, EventKind::grade, fixtureWords[0], 3),
        Make(deviceA, 2, morning + 2 * day, EventKind::grade, fixtureWords[0], 4),
        Make(deviceA, 3, morning + 60, EventKind::rating, fixtureWords[1], 2),
        deletionA,
        Undo(deviceA, 5, morning + 3 * day + 5, deletionA),
        Make(deviceB, 1, morning + day, EventKind::grade, fixtureWords[0], 3),
        gradeB,
        Undo(deviceB, 3, morning + day + 70, gradeB),
        Make(deviceB, 4, morning + 4 * day, EventKind::grade, fixtureWords[1], 2),
        Make(deviceB, 5, morning + 5 * day, EventKind::deletion, fixtureWords[2]),
    };
    WordDatabase& inOrder = NewDatabase();
    EXPECT_EQ(ApplyEvents(inOrder, events, deviceHere), static_cast<long long>(events.size()));
    const std::string expected = Tables(inOrder);
    // The return value counts the events that were new. The database remembers the ids it has
    // applied, so the second round finds none.
    EXPECT_EQ(ApplyEvents(inOrder, events, deviceHere), 0);
    EXPECT_EQ(Tables(inOrder), expected) << "applied twice";

    // Each journal whole, the other journal first; and event by event in a
    // shuffled order, as long as each undo comes after its event (a journal
    // is read in its order).
    WordDatabase& otherFirst = NewDatabase();
    ApplyEvents(otherFirst, {events.begin() + 5, events.end()}, deviceHere);
    ApplyEvents(otherFirst, {events.begin(), events.begin() + 5}, deviceHere);
    EXPECT_EQ(Tables(otherFirst), expected);

    std::vector<Event> shuffled = events;
    std::mt19937 random(7);
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    // Moves all undos behind the other events and keeps the shuffled order within both groups.
    // That is stricter than needed, but it ensures that no undo arrives before its target.
    std::stable_partition(shuffled.begin(), shuffled.end(), [](const Event& e) { return e.kind != EventKind::undo; });
    WordDatabase& oneByOne = NewDatabase();
    // One call per event, so each has to be merged into what the database already holds, with no
    // help from its neighbours in a batch.
    for (const Event& event : shuffled)
        ApplyEvents(oneByOne, {event}, deviceHere);
    EXPECT_EQ(Tables(oneByOne), expected);

    // And what the tables hold: word 101 has its three standing grades,
    // word 102 the later rating (B's grade 2), word 103 is gone (B's
    // deletion stands after A's was taken back).
    EXPECT_EQ(Rating(inOrder, 101), 4);
    EXPECT_EQ(Rating(inOrder, 102), 2);
    EXPECT_EQ(Rating(inOrder, 103), -1);
    // A row of the review log: word 101, B's review a day after the first, grade 3, one day
    // elapsed. The grade B took back came a minute later, and its time must not appear in any
    // dumped table, the last review in memory_state included.
    EXPECT_NE(expected.find("101|" + std::to_string(morning + day) + "|3|1"), std::string::npos) << expected;
    EXPECT_EQ(expected.find(std::to_string(morning + day + 60)), std::string::npos) << "the grade taken back";
}

TEST_F(SyncMerge, RatingsAtTheSameSecondGoToTheLargerDeviceId)
{
    for (const bool aFirst : {true, false}) {
        WordDatabase& db = NewDatabase();
        // Time, sequence number and word are the same in both events, so the device id is the one
        // thing left to decide by. B's is larger, so its 4 stands in either order of arrival.
        const Event a = Make(deviceA, 1, morning, EventKind::rating, fixtureWords[1], 1);
        const Event b = Make(deviceB, 1, morning, EventKind::rating, fixtureWords[1], 4);
        ApplyEvents(db, aFirst ? std::vector<Event>{a, b} : std::vector<Event>{b, a}, deviceHere);
        EXPECT_EQ(Rating(db, 102), 4) << (aFirst ? "A first" : "B first");
    }
}

TEST_F(SyncMerge, ADeletionHoldsUntilItsUndoComesFromTheOtherComputer)
{
    WordDatabase& db = NewDatabase();
    const std::string before = Tables(db);
    const Event deletion = Make(deviceA, 1, morning, EventKind::deletion, fixtureWords[0]);
    // The deletion takes the word's row out of main, which is why Rating gives -1 from here on.
    ApplyEvents(db, {deletion}, deviceHere);
    EXPECT_EQ(Rating(db, 101), -1);
    // A rating from the other computer, which did not know yet, does not
    // bring the word back.
    ApplyEvents(db, {Make(deviceB, 1, morning + 60, EventKind::rating, fixtureWords[0], 2)}, deviceHere);
    EXPECT_EQ(Rating(db, 101), -1);

    ApplyEvents(db, {Undo(deviceA, 2, morning + 120, deletion)}, deviceHere);
    EXPECT_EQ(Rating(db, 101), 2) << "back, with the rating given meanwhile";
    WordDatabase& fresh = NewDatabase();
    // This database has seen nothing but the rating. Equal tables therefore mean that the deletion
    // and its undo left no trace, neither a changed row nor an entry in deleted_word.
    ApplyEvents(fresh, {Make(deviceB, 1, morning + 60, EventKind::rating, fixtureWords[0], 2)}, deviceHere);
    EXPECT_EQ(Tables(db), Tables(fresh)) << "every row back as it was";
    // Guards the comparison above: the rating does change the tables, so the two databases are not
    // equal merely because nothing happened in either.
    EXPECT_NE(before, Tables(fresh));
}

TEST_F(SyncMerge, WordsMeetAcrossDictionaryReleases)
{
    // The event names word 101 of the other computer's file, 日本.
    struct Release {
        const char* name;
        int idShift;
        wxString glossSuffix;
        bool byEntry;
        long long idThere;
    };
    // With ids shifted by 5000, 日本 is word 5101 here and the id 101 names nothing, so the texts
    // must decide. Where the glosses are rewritten too, the written form and the reading are what
    // still agrees. In the last two rows the id there belongs to 水 in this file (102, or 102 +
    // 5000 = 5102), and following it would grade the wrong word.
    const Release releases[] = {
        {"same entry numbers, glosses rewritten", 0, " (country)", true, 101},
        {"the same release", 0, "", false, 101},
        {"other line numbers, same texts", 5000, "", false, 101},
        {"other line numbers, glosses rewritten", 5000, "!", false, 101},
        {"its id there another word here", 0, "", false, 102},
        {"its id there another word here, glosses rewritten", 5000, "!", false, 5102},
    };
    for (const Release& release : releases) {
        WordDatabase& db = NewDatabase(release.idShift, release.glossSuffix, release.byEntry);
        Event grade = Make(deviceA, 1, morning, EventKind::grade, fixtureWords[0], 3);
        grade.word.entry = 101;
        grade.word.idThere = release.idThere;
        ApplyEvents(db, {grade}, deviceHere);
        EXPECT_EQ(Rating(db, 101 + release.idShift), 3) << release.name;
        EXPECT_TRUE(review::ReadMemoryState(db, 101 + release.idShift)) << release.name;
        long long rated = 0;
        db.ForEachRow("SELECT count(*) FROM main WHERE frequency_id != 0", {}, [&](const SqlRow& row) { rated = row.Int64(0); });
        // Counts the rated words in the whole file, so a grade that also landed on a second word
        // would show.
        EXPECT_EQ(rated, 1) << release.name;
    }
    // A word the file does not have is kept as an event and changes nothing.
    WordDatabase& db = NewDatabase();
    const std::string before = Tables(db);
    ApplyEvents(db, {Make(deviceA, 1, morning, EventKind::grade, FixtureWord{9, {L"猫"}, {L"ねこ"}, {"cat"}, {}}, 3)},
                deviceHere);
    EXPECT_EQ(Tables(db), before);
}

TEST_F(SyncMerge, ReplayingTheReviewsGivesTheStateGradingHereGives)
{
    // The reference: the same grades made on this computer, one by one.
    WordDatabase& graded = NewDatabase();
    // Grade 1 comes two days after the first review and is followed by a 3 ten minutes later on
    // the same day, so the replay has to handle both a failed review and a repeat with no days
    // between.
    const std::pair<std::time_t, int> grades[] = {{morning, 3}, {morning + 2 * day, 1}, {morning + 2 * day + 600, 3},
                                                  {morning + 9 * day, 4}};
    for (const auto& [at, grade] : grades)
        ASSERT_TRUE(review::RecordGrade(graded, 102, grade, at));

    // The grades from two computers, arriving out of time order.
    WordDatabase& merged = NewDatabase();
    // B's journal brings the second and fourth review first. When A's first and third arrive, they
    // belong before and between rows already stored, so the elapsed days and the memory state must
    // be worked out afresh from the whole history rather than carried on from the last state.
    ApplyEvents(merged, {Make(deviceB, 1, grades[1].first, EventKind::grade, fixtureWords[1], grades[1].second),
                         Make(deviceB, 2, grades[3].first, EventKind::grade, fixtureWords[1], grades[3].second)},
                deviceHere);
    ApplyEvents(merged, {Make(deviceA, 1, grades[0].first, EventKind::grade, fixtureWords[1], grades[0].second),
                         Make(deviceA, 2, grades[2].first, EventKind::grade, fixtureWords[1], grades[2].second)},
                deviceHere);
    EXPECT_EQ(review::ReadMemoryState(merged, 102), review::ReadMemoryState(graded, 102));
    // The review log is part of this comparison, so the elapsed days must match along with the
    // final state.
    EXPECT_EQ(Tables(merged), Tables(graded));
}

// ---- A journal in a folder, from one computer to the other ----

class SyncFolder : public SyncMerge {
protected:
    void SetUp() override
    {
        SyncMerge::SetUp();
        folder = wxFileName::CreateTempFileName("vokabo-sync-").utf8_string();
        wxRemoveFile(folder);
        wxMkdir(folder);
    }
    void TearDown() override
    {
        // The base class goes first: it closes the databases before the folder with the journals
        // is removed.
        SyncMerge::TearDown();
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    }
    std::string folder;
};

TEST_F(SyncFolder, GradesAndUndoTravelThroughTheJournal)
{
    WordDatabase& laptop = NewDatabase();
    WordDatabase& desktop = NewDatabase();
    // The first DeviceId call on a database gives it an id and later calls return the same one.
    // The journal file is named after it, which is how each side knows which file is its own.
    FolderJournal journal(folder, DeviceId(laptop));
    EXPECT_EQ(DeviceId(laptop), journal.Device()) << "made once";
    EXPECT_NE(DeviceId(desktop), journal.Device());

    for (int word = 101; word <= 103; ++word) {
        const std::optional<review::GradeRecord> grade = review::RecordGrade(laptop, word, 3, morning + word);
        ASSERT_TRUE(grade);
        // RecordGrade changes the laptop's tables and Graded writes the event to the journal. Both
        // are needed, as the desktop learns of the grade through the file alone.
        journal.Graded(laptop, *grade, false, morning + word);
    }
    // The last grade taken back, as Ctrl+Z does.
    const std::optional<review::GradeRecord> slip = review::RecordGrade(laptop, 102, 1, morning + day);
    journal.Graded(laptop, *slip, false, morning + day);
    review::UndoGrade(laptop, *slip);
    undo::UndoEntry entry;
    entry.wordId = 102;
    // UndoGrade has already put the laptop's tables right; this call adds the undo event. The
    // entry carries just the word id, and word 102 has two grades in the journal, so the later one
    // must be chosen or the tables below would differ.
    journal.TookBack(laptop, entry, morning + day + 5);
    EXPECT_TRUE(journal.LastFault().empty()) << journal.LastFault();

    const FolderReport report = ApplyFolder(desktop, folder, DeviceId(desktop));
    // Three grades, the slip and its undo. A grade that is taken back still counts as an applied
    // event.
    EXPECT_EQ(report.applied, 5);
    EXPECT_TRUE(report.notes.empty());
    EXPECT_EQ(Tables(desktop), Tables(laptop));
    EXPECT_EQ(ApplyFolder(desktop, folder, DeviceId(desktop)).applied, 0) << "read once";
    EXPECT_EQ(ApplyFolder(laptop, folder, DeviceId(laptop)).applied, 0) << "its own journal is not read";
}

TEST_F(SyncFolder, TheStatisticsCountTheReviewsOfBothComputers)
{
    WordDatabase& laptop = NewDatabase();
    WordDatabase& desktop = NewDatabase();
    FolderJournal journal(folder, DeviceId(laptop));
    const std::optional<review::GradeRecord> first = review::RecordGrade(laptop, 102, 3, morning);
    journal.Graded(laptop, *first, false, morning);
    // The desktop, not yet in step, takes its review as the word's first.
    ASSERT_TRUE(review::RecordGrade(desktop, 102, 3, morning + 3 * day));
    // The desktop knows of a single review of this word. A first review has no earlier one to
    // remember from, so retention counts none.
    EXPECT_EQ(review::ReadRetention(desktop, morning + 4 * day, 30).reviews, 0);

    ApplyFolder(desktop, folder, DeviceId(desktop));
    // The desktop's own review was recorded directly and is in no journal. The merge must keep it
    // next to the laptop's, which gives two.
    EXPECT_EQ(review::ReadWordHistory(desktop, 102).size(), 2u);
    // Its review now comes three days after the laptop's: one that tests
    // memory, as retention counts them.
    const review::Retention retention = review::ReadRetention(desktop, morning + 4 * day, 30);
    EXPECT_EQ(retention.reviews, 1);
    EXPECT_EQ(retention.recalled, 1);
}

TEST_F(SyncFolder, TheDailyLimitsTravelAndTheLatestWins)
{
    WordDatabase& laptop = NewDatabase();
    WordDatabase& desktop = NewDatabase();
    FolderJournal laptopJournal(folder, DeviceId(laptop));
    FolderJournal desktopJournal(folder, DeviceId(desktop));

    WriteIntSetting(laptop, "review.new_per_day", 35);
    WriteIntSetting(laptop, "deck.common_only", 1);
    laptopJournal.KeepSettingsChanged(laptop, morning);
    // Nothing has changed since the call before, so this one must not write an event. The count at
    // the end of the test would show it.
    laptopJournal.KeepSettingsChanged(laptop, morning + 10);
    ApplyFolder(desktop, folder, DeviceId(desktop));
    EXPECT_EQ(ReadIntSetting(desktop, "review.new_per_day", 0), 35);
    EXPECT_EQ(ReadIntSetting(desktop, "deck.common_only", 0), 0) << "a setting of the computer stays";
    // The fallback of -7 comes back only if no value is stored, so this shows that handing on the
    // settings did not write a default for a limit nobody had set.
    EXPECT_EQ(ReadIntSetting(laptop, "review.reviews_per_day", -7), -7) << "unset, not kept";

    WriteIntSetting(desktop, "review.new_per_day", 10);
    desktopJournal.KeepSettingsChanged(desktop, morning + 60);
    ApplyFolder(laptop, folder, DeviceId(laptop));
    // The desktop's 10 is stamped a minute after the laptop's 35, and the later time wins.
    EXPECT_EQ(ReadIntSetting(laptop, "review.new_per_day", 0), 10);
    long long kept = 0;
    laptop.ForEachRow("SELECT count(*) FROM sync_event WHERE kind = 'setting'", {},
                      [&kept](const SqlRow& row) { kept = row.Int64(0); });
    // The laptop holds its own event for 35 and the desktop's for 10.
    EXPECT_EQ(kept, 2) << "one event a change, none when nothing changed";
}

TEST_F(SyncFolder, ADamagedTailIsSkippedWithANoteAndReadOnceWhole)
{
    WordDatabase& desktop = NewDatabase();
    const std::string path = folder + "/" + JournalFileName(deviceA);
    const std::string last = FormatLine(Make(deviceA, 2, morning + 60, EventKind::rating, fixtureWords[1], 4));
    // Opened without the append flag, so each write replaces the whole file. The bad line stands
    // between two good ones.
    std::ofstream(path, std::ios::binary)
        << FormatLine(Make(deviceA, 1, morning, EventKind::rating, fixtureWords[0], 2)) << "garbage\n" << last;
    const FolderReport damaged = ApplyFolder(desktop, folder, deviceHere);
    // The read stops at the bad line, so the rating of word 102 behind it is not applied yet and
    // that word stays at 0.
    EXPECT_EQ(damaged.applied, 1);
    ASSERT_EQ(damaged.notes.size(), 1u);
    EXPECT_EQ(Rating(desktop, 101), 2);
    EXPECT_EQ(Rating(desktop, 102), 0);

    // The sync engine brings the whole file at last.
    std::ofstream(path, std::ios::binary)
        << FormatLine(Make(deviceA, 1, morning, EventKind::rating, fixtureWords[0], 2)) << last;
    EXPECT_EQ(ApplyFolder(desktop, folder, deviceHere).applied, 1);
    EXPECT_EQ(Rating(desktop, 102), 4);
}

} // namespace
