// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/Merge.h"

#include "deck/WordDeletion.h"
#include "review/ReviewStore.h"
#include "store/Clock.h"
#include "store/FeatureSettings.h"
#include "sync/JournalFile.h"
#include "sync/Shelf.h"
#include "wordkey/ContentKey.h"

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <unordered_map>

namespace synced {
namespace {

// Brings the changes of several computers together in this database. Events are first stored in
// sync_event, then the rows of each touched word are worked out again from all its stored events,
// ordered by time, device and number, so the order in which journals arrive does not decide the
// outcome. ApplyFolder reads the other journals and commits their events together with the new
// read position. This computer's own changes are already in the word tables when RecordOwnEvent
// stores them, so applying skips them, but they still count when a word is settled.
constexpr const char* deviceSetting = "sync.device";

std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

wxString Text(const std::string& text)
{
    return wxString::FromUTF8(text);
}

std::optional<EventKind> KindOf(const wxString& name)
{
    return KindOfName(Utf8(name));
}

// An absent number is stored as SQL NULL, which OptionalInt turns back into none.
SqlValue Optional(const std::optional<long long>& value)
{
    return value ? SqlValue(*value) : SqlValue(nullptr);
}

// Lists as the table keeps them: as the journal's line has them.
wxString ListText(const std::vector<std::string>& items)
{
    return Text(ListField(items));
}

// A database without the dictionary_source table counts as not numbered by entry.
bool NumberedByEntry(WordDatabase& db)
{
    bool byEntry = false;
    if (db.HasTable("dictionary_source"))
        db.ForEachRow("SELECT ids FROM dictionary_source", {},
                      [&byEntry](const SqlRow& row) { byEntry = row.Text(0) == "entry"; });
    return byEntry;
}

// The statement takes the word's id as ?1 and gives the text in its first column. Its ORDER BY
// matters, since SameTexts compares the lists item by item.
std::vector<std::string> TextsOf(WordDatabase& db, const char* sql, long long wordId)
{
    std::vector<std::string> texts;
    db.ForEachRow(sql, {wordId}, [&texts](const SqlRow& row) { texts.push_back(Utf8(row.Text(0))); });
    return texts;
}

bool HasWord(WordDatabase& db, long long wordId)
{
    bool found = false;
    db.ForEachRow("SELECT 1 FROM main WHERE id = ?1", {wordId}, [&found](const SqlRow&) { found = true; });
    return found;
}

// Finds the words events name: by entry number when both files number by
// entry, else by the content key, else by written forms and readings, each
// only when one word alone has it.
class WordFinder {
public:
    explicit WordFinder(WordDatabase& db) : db(db), byEntry(NumberedByEntry(db)) {}

    // Tries the direct lookups first and loads the whole word list only when they fail. None when
    // no step finds a single word; the event is then stored without one.
    std::optional<long long> Find(const WordKey& key)
    {
        if (byEntry && key.entry && HasWord(db, *key.entry))
            return key.entry;
        // An id from another computer may belong to a different word here, so it counts only when
        // all three lists of texts agree.
        if (key.idThere && SameTexts(*key.idThere, key))
            return key.idThere;
        if (!loaded)
            Load();
        wordkey::WordText text{key.writtenForms, key.readings, key.glosses};
        if (const auto found = byContent.find(wordkey::ContentKey(text)); found != byContent.end() && found->second > 0)
            return found->second;
        // Leaves the glosses out, so a word whose glosses differ between the two dictionaries can
        // still be found.
        if (const auto found = byForms.find(wordkey::FormsKey(key.writtenForms, key.readings));
            found != byForms.end() && found->second > 0)
            return found->second;
        return EarlierEventsWord(key);
    }

private:
    bool SameTexts(long long wordId, const WordKey& key)
    {
        const std::optional<WordKey> here = KeyOfWord(db, wordId);
        return here && here->writtenForms == key.writtenForms && here->readings == key.readings
            && here->glosses == key.glosses;
    }

    // A word deleted here (by another computer's deletion) is in no table
    // of words any more; the events before found it.
    std::optional<long long> EarlierEventsWord(const WordKey& key)
    {
        std::optional<long long> word;
        // Matches the texts exactly as StoreEvent wrote them, escaped and joined by ListField; a
        // change to that format would break the match with older rows.
        db.ForEachRow("SELECT main_id FROM sync_event WHERE forms = ?1 AND readings = ?2 AND glosses = ?3 "
                      "AND main_id IS NOT NULL LIMIT 1",
                      {ListText(key.writtenForms), ListText(key.readings), ListText(key.glosses)},
                      [&word](const SqlRow& row) { word = row.Int64(0); });
        return word;
    }

    // Every word's texts, once per merge: 0 marks a key two words share.
    void Load()
    {
        loaded = true;
        std::unordered_map<long long, wordkey::WordText> words;
        // Makes an empty entry for each id, so that the text rows below can be told apart from
        // those whose word is not in main.
        db.ForEachRow("SELECT id FROM main", {}, [&words](const SqlRow& row) { words[row.Int64(0)]; });
        const std::pair<const char*, std::vector<std::string> wordkey::WordText::*> tables[] = {
            {"SELECT main_id, kanji FROM kanji ORDER BY rowid", &wordkey::WordText::writtenForms},
            {"SELECT main_id, hirakata FROM hirakata ORDER BY rowid", &wordkey::WordText::readings},
            {"SELECT main_id, english FROM english ORDER BY rowid", &wordkey::WordText::glosses}};
        for (const auto& [sql, member] : tables)
            db.ForEachRow(sql, {}, [&words, member = member](const SqlRow& row) {
                if (const auto word = words.find(row.Int64(0)); word != words.end())
                    (word->second.*member).push_back(Utf8(row.Text(1)));
            });
        for (const auto& [id, text] : words) {
            Add(byContent, wordkey::ContentKey(text), id);
            Add(byForms, wordkey::FormsKey(text.writtenForms, text.readings), id);
        }
    }

    static void Add(std::unordered_map<std::string, long long>& keys, std::string key, long long id)
    {
        // emplace leaves an existing key as it is. If words 12 and 40 share a key, it holds 12,
        // then 0; a third word finds it taken too and it stays 0, which Find treats as not found.
        const auto [at, added] = keys.emplace(std::move(key), id);
        if (!added)
            at->second = 0;
    }

    WordDatabase& db;
    bool byEntry = false;
    bool loaded = false;
    // Both maps lead from a key to a word id, or to 0 when the key is shared. They are filled by
    // Load and not updated afterwards, so a finder must not outlive changes to the words.
    std::unordered_map<std::string, long long> byContent;
    std::unordered_map<std::string, long long> byForms;
};

// One event of a word as the table holds it.
struct StoredEvent {
    EventId id;
    long long at = 0;
    EventKind kind = EventKind::rating;
    long long value = 0;
    std::optional<long long> before;
    EventId target;
    // The review_log row that belongs to a grade. For another computer's grade it is none until
    // SettleReviews inserts the row, and none again once the grade is taken back.
    std::optional<long long> logId;

    // Latest: later time, then larger device id, then later in its journal.
    bool operator<(const StoredEvent& other) const
    {
        // Equal times need the tie-break by id: without it, two computers could choose different
        // winners from the same events.
        if (at != other.at)
            return at < other.at;
        return id < other.id;
    }
};

std::optional<long long> OptionalInt(const SqlRow& row, int column)
{
    return row.IsNull(column) ? std::nullopt : std::optional<long long>(row.Int64(column));
}

// The word's events from oldest to newest. The settling functions rely on this order: the last
// match in their loops is the newest. Rows of an unknown kind are left out.
std::vector<StoredEvent> EventsOfWord(WordDatabase& db, long long wordId)
{
    std::vector<StoredEvent> events;
    db.ForEachRow("SELECT device, seq, at, kind, value, before, target_device, target_seq, log_id FROM sync_event "
                  "WHERE main_id = ?1",
                  {wordId}, [&events](const SqlRow& row) {
                      const std::optional<EventKind> kind = KindOf(row.Text(3));
                      if (!kind)
                          return;
                      StoredEvent event;
                      event.id = {Utf8(row.Text(0)), row.Int64(1)};
                      event.at = row.Int64(2);
                      event.kind = *kind;
                      event.value = row.Int64(4);
                      event.before = OptionalInt(row, 5);
                      event.target = {Utf8(row.Text(6)), row.Int64(7)};
                      event.logId = OptionalInt(row, 8);
                      events.push_back(std::move(event));
                  });
    std::sort(events.begin(), events.end());
    return events;
}

// Counts by LocalDay numbers and never goes below 0: from day 100 to day 103 is 3, from day 103 to
// day 100 is 0.
int ElapsedDays(std::time_t lastReview, std::time_t now)
{
    return static_cast<int>(std::max(0LL, LocalDay(now) - LocalDay(lastReview)));
}

// The word's memory state from its review-log rows in time order, each
// row's elapsed days with it, as the grades one after another would have
// left them.
void ReplayReviews(WordDatabase& db, long long wordId)
{
    struct Review {
        long long logId;
        std::time_t at;
        int grade;
    };
    std::vector<Review> reviews;
    // Equal times are ordered by grade before id, because row ids depend on the order in which
    // rows were inserted on this computer.
    db.ForEachRow("SELECT id, reviewed_at, grade FROM review_log WHERE main_id = ?1 ORDER BY reviewed_at, grade, id",
                  {wordId}, [&reviews](const SqlRow& row) {
                      reviews.push_back({row.Int64(0), static_cast<std::time_t>(row.Int64(1)), row.Int(2)});
                  });
    std::optional<review::StoredMemoryState> state;
    for (const Review& review : reviews) {
        // Must be taken before the next line replaces the state, since it needs the time of the
        // previous review. The first review has none before it and gets 0.
        const int elapsed = state ? ElapsedDays(state->lastReview, review.at) : 0;
        state = review::StateAfterGrade(state, review.grade, review.at);
        db.Execute("UPDATE review_log SET elapsed_days = ?1 WHERE id = ?2",
                   {static_cast<double>(elapsed), review.logId});
    }
    // No review is left, for instance after the only grade was taken back, so the word returns to
    // having no memory state.
    if (!state) {
        db.Execute("DELETE FROM memory_state WHERE main_id = ?1", {wordId});
        return;
    }
    db.Execute("INSERT OR REPLACE INTO memory_state (main_id, stability, difficulty, due, last_review, reps, lapses) "
               "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
               {wordId, state->memory.stability, state->memory.difficulty, static_cast<long long>(state->due),
                static_cast<long long>(state->lastReview), state->reps, state->lapses});
}

std::optional<std::string> ShelfOf(WordDatabase& db, long long wordId)
{
    std::optional<std::string> text;
    db.ForEachRow("SELECT rows FROM sync_shelf WHERE main_id = ?1", {wordId},
                  [&text](const SqlRow& row) { text = Utf8(row.Text(0)); });
    return text;
}

// The deletion: the word goes (kept on the shelf) while a deletion of it
// stands, and comes back from the shelf when every one was taken back. True
// when the word is in the word list afterwards.
bool SettleDeletion(WordDatabase& db, long long wordId, const std::vector<StoredEvent>& events,
                    const std::set<EventId>& cancelled)
{
    // Ends as the newest deletion not taken back, whose time is passed on to the deletion below. A
    // rating made after the deletion does not bring the word back; only undos do.
    const StoredEvent* standing = nullptr;
    for (const StoredEvent& event : events)
        if (event.kind == EventKind::deletion && !cancelled.count(event.id))
            standing = &event;
    const bool present = HasWord(db, wordId);
    if (standing && present) {
        // The snapshot must be on the shelf before the word's rows go, as the restore below has no
        // other source.
        db.Execute("INSERT OR REPLACE INTO sync_shelf (main_id, rows) VALUES (?1, ?2)",
                   {wordId, Text(ShelfText(undo::SnapshotWord(db, wordId)))});
        DeleteWordWithin(db, static_cast<Deck::WordId>(wordId), standing->at);
        return false;
    }
    if (!standing && !present) {
        const std::optional<std::string> shelf = ShelfOf(db, wordId);
        // With no shelf row, or one that cannot be read back, the word stays away and the caller
        // settles nothing more.
        const std::optional<undo::WordSnapshot> snapshot = shelf ? SnapshotOfShelf(*shelf, wordId) : std::nullopt;
        if (!snapshot)
            return false;
        undo::RestoreWord(db, *snapshot);
        db.Execute("DELETE FROM sync_shelf WHERE main_id = ?1", {wordId});
        return true;
    }
    // What is left needs no change: a deleted word that is already gone, or a word that is present
    // with no deletion standing.
    return present;
}

void SettleRating(WordDatabase& db, long long wordId, const std::vector<StoredEvent>& events,
                  const std::set<EventId>& cancelled)
{
    // The newest standing rating or grade wins. If all were taken back, the rating before the
    // oldest of them returns. Take A (2 to 3) and B (3 to 4): with B taken back the rating is 3,
    // with both taken back it is 2. With no such event the stored rating is left alone.
    const StoredEvent* latest = nullptr;
    const StoredEvent* earliestTakenBack = nullptr;
    for (const StoredEvent& event : events) {
        if (event.kind != EventKind::rating && event.kind != EventKind::grade)
            continue;
        if (!cancelled.count(event.id))
            latest = &event;
        else if (!earliestTakenBack)
            earliestTakenBack = &event;
    }
    if (latest)
        db.Execute("UPDATE main SET frequency_id = ?1 WHERE id = ?2", {latest->value, wordId});
    else if (earliestTakenBack)
        db.Execute("UPDATE main SET frequency_id = ?1 WHERE id = ?2", {Optional(earliestTakenBack->before), wordId});
}

// The other computers' grades get review-log rows here, and lose them when
// taken back; this computer's own grades have theirs already. True when a
// row came or went.
bool SettleReviews(WordDatabase& db, long long wordId, const std::vector<StoredEvent>& events,
                   const std::set<EventId>& cancelled, const std::string& ownDevice)
{
    bool changed = false;
    for (const StoredEvent& event : events) {
        if (event.kind != EventKind::grade || event.id.device == ownDevice)
            continue;
        const bool stands = !cancelled.count(event.id);
        if (stands && !event.logId) {
            // The 0 days are filled in by ReplayReviews, which SettleWord runs because this
            // function then returns true.
            db.Execute("INSERT INTO review_log (main_id, reviewed_at, grade, elapsed_days) VALUES (?1, ?2, ?3, 0)",
                       {wordId, event.at, event.value});
            long long logId = 0;
            // Must follow the insert directly: another insert in between would change the id that
            // is read.
            db.ForEachRow("SELECT last_insert_rowid()", {}, [&logId](const SqlRow& row) { logId = row.Int64(0); });
            // Links the grade to its row, so that settling the word again does not insert a second
            // one.
            db.Execute("UPDATE sync_event SET log_id = ?1 WHERE device = ?2 AND seq = ?3",
                       {logId, Text(event.id.device), event.id.seq});
            changed = true;
        } else if (!stands && event.logId) {
            db.Execute("DELETE FROM review_log WHERE id = ?1", {*event.logId});
            // Clears the link along with the row; otherwise a later settling would delete by an id
            // that may by then belong to another review.
            db.Execute("UPDATE sync_event SET log_id = NULL WHERE device = ?1 AND seq = ?2",
                       {Text(event.id.device), event.id.seq});
            changed = true;
        }
    }
    return changed;
}

// A word's rows from all of its events.
void SettleWord(WordDatabase& db, long long wordId, const std::string& ownDevice)
{
    const std::vector<StoredEvent> events = EventsOfWord(db, wordId);
    // Collected from all events before anything is settled, so an undo counts even if a slow clock
    // dates it before its target. Undos are not checked against this set themselves, so taking
    // back an undo has no effect.
    std::set<EventId> cancelled;
    for (const StoredEvent& event : events)
        if (event.kind == EventKind::undo)
            cancelled.insert(event.target);
    // A word that is away has no rows to settle. Nothing is lost: when it comes back, all its
    // events are read again.
    if (!SettleDeletion(db, wordId, events, cancelled))
        return;
    SettleRating(db, wordId, events, cancelled);
    // Replaying rewrites each log row of the word, so it runs only when a review came or went.
    if (SettleReviews(db, wordId, events, cancelled, ownDevice))
        ReplayReviews(db, wordId);
}

// Stores an event with the word it names here; false when it was stored
// already.
bool StoreEvent(WordDatabase& db, const Event& event, const std::optional<long long>& wordId,
                const std::optional<long long>& logId)
{
    // Target and setting stay NULL for the kinds that do not use them.
    const bool undo = event.kind == EventKind::undo;
    const bool setting = event.kind == EventKind::setting;
    return db.Execute("INSERT OR IGNORE INTO sync_event (device, seq, at, kind, main_id, entry, forms, readings, "
                      "glosses, value, before, target_device, target_seq, log_id, setting) "
                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)",
                      {Text(event.id.device), event.id.seq, event.at, wxString(KindName(event.kind)),
                       Optional(wordId), Optional(event.word.entry), ListText(event.word.writtenForms),
                       ListText(event.word.readings), ListText(event.word.glosses), event.value,
                       Optional(event.before), undo ? SqlValue(Text(event.target.device)) : SqlValue(nullptr),
                       undo ? SqlValue(event.target.seq) : SqlValue(nullptr), Optional(logId),
                       setting ? SqlValue(Text(event.setting)) : SqlValue(nullptr)})
        > 0;
}

// None both for an event not stored here and for one stored without a word; ApplyWithin then
// searches by the texts.
std::optional<long long> WordOfEvent(WordDatabase& db, const EventId& id)
{
    std::optional<long long> word;
    db.ForEachRow("SELECT main_id FROM sync_event WHERE device = ?1 AND seq = ?2", {Text(id.device), id.seq},
                  [&word](const SqlRow& row) { word = OptionalInt(row, 0); });
    return word;
}

// The latest value of a setting that travels, from any computer; none
// before any computer changed it with the folder set.
std::optional<long long> LatestSetting(WordDatabase& db, const std::string& name)
{
    std::optional<long long> value;
    // Same order as StoredEvent: time, device, number. This computer's own events take part, so an
    // older value arriving late does not replace a newer one set here.
    db.ForEachRow("SELECT value FROM sync_event WHERE kind = 'setting' AND setting = ?1 "
                  "ORDER BY at DESC, device DESC, seq DESC LIMIT 1",
                  {Text(name)}, [&value](const SqlRow& row) { value = row.Int64(0); });
    return value;
}

// The events within the caller's transaction.
long long ApplyWithin(WordDatabase& db, const std::vector<Event>& events, const std::string& ownDevice)
{
    // Lasts for this batch. No word is deleted or restored until all events are stored, so the
    // loaded keys stay valid throughout the loop.
    WordFinder finder(db);
    std::set<long long> touched;
    std::set<std::string> settings;
    long long added = 0;
    for (const Event& event : events) {
        // The rows already show this computer's own changes.
        if (event.id.device == ownDevice)
            continue;
        if (event.kind == EventKind::setting) {
            if (StoreEvent(db, event, std::nullopt, std::nullopt)) {
                ++added;
                settings.insert(event.setting);
            }
            continue;
        }
        // An undo takes back the word its event named, whatever became of it.
        std::optional<long long> word = event.kind == EventKind::undo ? WordOfEvent(db, event.target) : std::nullopt;
        if (!word)
            word = finder.Find(event.word);
        // An event stored before does not mark its word as touched, so reading a journal again
        // costs no settling.
        if (!StoreEvent(db, event, word, std::nullopt))
            continue;
        ++added;
        if (word)
            touched.insert(*word);
    }
    // Each word is settled once, however many events it received. An event without a known word is
    // stored and counted, but settles nothing.
    for (const long long word : touched)
        SettleWord(db, word, ownDevice);
    for (const std::string& name : settings)
        if (const std::optional<long long> value = LatestSetting(db, name))
            WriteIntSetting(db, Text(name), *value);
    return added;
}

} // namespace

std::string DeviceId(WordDatabase& db)
{
    // A stored value that is not a valid id is replaced by a new one, since journal file names
    // need exactly this form.
    if (const std::optional<wxString> stored = ReadSetting(db, deviceSetting); stored && IsDeviceId(Utf8(*stored)))
        return Utf8(*stored);
    std::random_device random;
    // Two draws fill the seed: the first goes into the upper 32 bits, the second into the lower.
    std::mt19937_64 bits((static_cast<std::uint64_t>(random()) << 32) ^ random());
    char digits[17];
    // Pads with zeros to 16 digits, so that ab becomes 00000000000000ab and passes IsDeviceId; the
    // 17th byte holds the terminator.
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(bits()));
    WriteSetting(db, deviceSetting, digits);
    return digits;
}

// None when the word is not in main. A deleted word needs KeyOfSnapshot instead.
std::optional<WordKey> KeyOfWord(WordDatabase& db, long long wordId)
{
    if (!HasWord(db, wordId))
        return std::nullopt;
    WordKey key;
    // Set only when ids are entry numbers here; otherwise another computer could take a plain row
    // id for an entry.
    if (NumberedByEntry(db))
        key.entry = wordId;
    key.idThere = wordId;
    key.writtenForms = TextsOf(db, "SELECT kanji FROM kanji WHERE main_id = ?1 ORDER BY rowid", wordId);
    key.readings = TextsOf(db, "SELECT hirakata FROM hirakata WHERE main_id = ?1 ORDER BY rowid", wordId);
    key.glosses = TextsOf(db, "SELECT english FROM english WHERE main_id = ?1 ORDER BY rowid", wordId);
    return key;
}

// Builds the same key as KeyOfWord, but from the saved rows, so it works once the word has left
// the tables.
WordKey KeyOfSnapshot(WordDatabase& db, const undo::WordSnapshot& snapshot)
{
    WordKey key;
    if (NumberedByEntry(db))
        key.entry = snapshot.wordId;
    key.idThere = snapshot.wordId;
    const std::pair<const char*, std::vector<std::string> WordKey::*> tables[] = {
        {"kanji", &WordKey::writtenForms}, {"hirakata", &WordKey::readings}, {"english", &WordKey::glosses}};
    for (const auto& [name, member] : tables)
        for (const undo::TableRows& table : snapshot.tables) {
            if (table.table != name)
                continue;
            // In these three tables the text column bears the table's own name. Its position is
            // looked up because the snapshot keeps its own list of columns.
            const auto column = std::find(table.columns.begin(), table.columns.end(), wxString(name));
            if (column == table.columns.end())
                continue;
            const std::size_t at = static_cast<std::size_t>(column - table.columns.begin());
            for (const undo::StoredRow& row : table.rows)
                if (const wxString* text = std::get_if<wxString>(&row.values[at]))
                    (key.*member).push_back(Utf8(*text));
        }
    return key;
}

Event RecordOwnEvent(WordDatabase& db, Event event, long long wordId, std::optional<long long> logId)
{
    db.EnsureFeatureTables();
    // Finding the highest number and storing the next one belong in one transaction, so that two
    // events cannot get the same number. After 7 comes 8.
    WordDatabase::Transaction change(db);
    long long last = 0;
    db.ForEachRow("SELECT max(seq) FROM sync_event WHERE device = ?1", {Text(event.id.device)},
                  [&last](const SqlRow& row) { last = row.Int64(0); });
    event.id.seq = last + 1;
    // A setting belongs to no word, so the id passed with it is dropped.
    StoreEvent(db, event, event.kind == EventKind::setting ? std::nullopt : std::optional<long long>(wordId), logId);
    change.Commit();
    // Returned with its number, which the journal line needs.
    return event;
}

std::optional<Event> NewestOwnChange(WordDatabase& db, const std::string& device, long long wordId)
{
    if (!db.HasTable("sync_event"))
        return std::nullopt;
    std::optional<Event> newest;
    // Orders by number, not time, so a clock set back does not matter. Undos and changes already
    // taken back are passed over: of 1, 2 and 3, the first undo finds 3 and the next finds 2. The
    // result carries id, time, kind and value, but no word or earlier rating.
    db.ForEachRow("SELECT seq, at, kind, value FROM sync_event AS e WHERE device = ?1 AND main_id = ?2 "
                  "AND kind != 'undo' AND NOT EXISTS (SELECT 1 FROM sync_event AS u WHERE u.kind = 'undo' "
                  "AND u.target_device = e.device AND u.target_seq = e.seq) ORDER BY seq DESC LIMIT 1",
                  {Text(device), wordId}, [&](const SqlRow& row) {
                      Event event;
                      event.id = {device, row.Int64(0)};
                      event.at = row.Int64(1);
                      event.kind = KindOf(row.Text(2)).value_or(EventKind::rating);
                      event.value = row.Int64(3);
                      newest = event;
                  });
    return newest;
}

std::vector<Event> SettingsChangedHere(WordDatabase& db)
{
    std::vector<Event> changed;
    if (!db.HasTable("sync_event"))
        return changed;
    for (const char* name : travellingSettings) {
        const std::optional<wxString> text = ReadSetting(db, name);
        long long value = 0;
        // Skips a setting that is not stored, is not a number, or equals the latest event. A value
        // that came from another computer is thus not reported as a change made here. Time and
        // device are left for the caller to fill in.
        if (!text || !text->ToLongLong(&value) || LatestSetting(db, name) == value)
            continue;
        Event event;
        event.kind = EventKind::setting;
        event.setting = name;
        event.value = value;
        changed.push_back(std::move(event));
    }
    return changed;
}

long long ApplyEvents(WordDatabase& db, const std::vector<Event>& events, const std::string& ownDevice)
{
    // The tables must exist before ApplyWithin queries them. Storing and settling share one
    // transaction, so events are not committed without their effect on the words.
    db.EnsureFeatureTables();
    WordDatabase::Transaction change(db);
    const long long added = ApplyWithin(db, events, ownDevice);
    change.Commit();
    return added;
}

FolderReport ApplyFolder(WordDatabase& db, const std::string& folder, const std::string& ownDevice)
{
    db.EnsureFeatureTables();
    FolderReport report;
    for (const JournalPath& journal : OtherJournals(folder, ownDevice)) {
        // A device not seen before has no row and is read from the start of its journal.
        long long appliedSeq = 0;
        long long offset = 0;
        db.ForEachRow("SELECT seq, next_offset FROM sync_applied WHERE device = ?1", {Text(journal.device)},
                      [&](const SqlRow& row) {
                          appliedSeq = row.Int64(0);
                          offset = row.Int64(1);
                      });
        JournalRead read = ReadJournal(journal.path, journal.device, offset);
        // A note does not stop the work: the intact events before the trouble are still applied.
        if (!read.note.empty())
            report.notes.push_back(journal.device + ": " + read.note);
        // Nothing to apply and the position unchanged. A file that shrank moves the position even
        // without events, and that has to be saved.
        if (read.nextOffset == offset && read.events.empty())
            continue;
        for (const Event& event : read.events)
            appliedSeq = std::max(appliedSeq, event.id.seq);
        // One transaction per journal holds the events and the read position. If it fails, neither
        // is kept and the same bytes are read again, while journals committed earlier stay
        // applied.
        WordDatabase::Transaction change(db);
        report.applied += ApplyWithin(db, read.events, ownDevice);
        db.Execute("INSERT OR REPLACE INTO sync_applied (device, seq, next_offset) VALUES (?1, ?2, ?3)",
                   {Text(journal.device), appliedSeq, read.nextOffset});
        change.Commit();
    }
    return report;
}

} // namespace synced
