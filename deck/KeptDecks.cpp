// SPDX-License-Identifier: GPL-3.0-or-later
#include "deck/KeptDecks.h"

#include "deck/PartOfSpeech.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace {

using Id = std::int32_t;
using IdList = std::vector<Id>;

// The tables a kept list is made from; a change to any of them that was not
// kept in step marks every list stale.
const char* const sourceTables[] = {"category", "priority", "word_rank"};

// All three tables have to be there, since a read goes through the state, the lists and the gone
// words; a file with only some of them counts as having no kept lists.
bool HasKeptTables(WordDatabase& db)
{
    return db.HasTable("kept_deck") && db.HasTable("kept_deck_state") && db.HasTable("kept_deck_gone");
}

// False also when the tables or the state row are missing, so that a change to a word then leaves
// the lists alone.
bool IsCurrent(WordDatabase& db)
{
    if (!HasKeptTables(db))
        return false;
    bool current = false;
    db.ForEachRow("SELECT current FROM kept_deck_state WHERE id = 1", {},
                  [&current](const SqlRow& row) { current = row.Int(0) == 1; });
    return current;
}

// Replacing the row also creates it on the first build. A later write to a source table clears the
// mark again through the triggers, so this comes after the last such write.
void MarkCurrent(WordDatabase& db)
{
    db.Execute("INSERT OR REPLACE INTO kept_deck_state (id, current) VALUES (1, 1)", {});
}

// The ids are stored as raw 32-bit values in the machine's own byte order: three ids give 12
// bytes. FromBlob and ReadKeptDeck read the same layout, so all three change together.
SqlBlob ToBlob(const IdList& ids)
{
    SqlBlob bytes(ids.size() * sizeof(Id));
    // The data pointer of an empty vector may be null, which memcpy must not be given even for
    // zero bytes.
    if (!ids.empty())
        std::memcpy(bytes.data(), ids.data(), bytes.size());
    return bytes;
}

IdList FromBlob(const SqlBlob& bytes)
{
    // The division drops an incomplete id at the end: 10 bytes give two ids. The copy below takes
    // its length from ids, not from bytes, so it can't run past the vector.
    IdList ids(bytes.size() / sizeof(Id));
    if (!ids.empty())
        std::memcpy(ids.data(), bytes.data(), ids.size() * sizeof(Id));
    return ids;
}

// The order matches the placeholders ?1 to ?4 in the statements that take a key; the flags are
// bound as 0 or 1.
SqlParams KeyParams(const KeptDeckKey& key)
{
    return {key.code, static_cast<long long>(key.nounOnly), static_cast<long long>(key.commonOnly),
            static_cast<long long>(key.byFrequency)};
}

void WriteList(WordDatabase& db, const KeptDeckKey& key, const IdList& ids)
{
    // The blob goes behind the four key values and so becomes ?5.
    SqlParams params = KeyParams(key);
    params.emplace_back(ToBlob(ids));
    db.Execute("INSERT OR REPLACE INTO kept_deck (code, noun_only, common_only, by_frequency, ids)"
               " VALUES (?1, ?2, ?3, ?4, ?5)",
               params);
}

// A list as stored; a code without a row has no word.
IdList ReadList(WordDatabase& db, const KeptDeckKey& key)
{
    IdList ids;
    db.ForEachRow("SELECT ids FROM kept_deck WHERE code = ?1 AND noun_only = ?2 AND common_only = ?3"
                  " AND by_frequency = ?4",
                  KeyParams(key), [&ids](const SqlRow& row) { ids = FromBlob(row.Blob(0)); });
    return ids;
}

// The order "by frequency" as one key: the importer's rank first, words
// without one after, by their priority mark, unmarked words last, ties in
// word order (deck/CommonWords.h).
using FrequencyKey = std::tuple<bool, long long, bool, long long, Id>;

// False sorts before true, so a missing rank puts a word after those that have one. Rank 500
// without a mark gives (false, 500, true, 0, id), which comes before (true, 0, false, 1, id) of a
// marked word without a rank. The zeros only fill the gap: the flag before them has already
// decided against a word with a real rank.
FrequencyKey KeyOf(Id id, const long long* wordRank, const long long* priorityRank)
{
    return {wordRank == nullptr, wordRank ? *wordRank : 0, priorityRank == nullptr,
            priorityRank ? *priorityRank : 0, id};
}

// The key of one word, read from its rows.
FrequencyKey ReadKeyOf(WordDatabase& db, Id id)
{
    std::optional<long long> wordRank;
    std::optional<long long> priorityRank;
    // A missing table counts like a word without a row: the optional stays empty and KeyOf gets a
    // null pointer.
    if (db.HasTable("word_rank"))
        db.ForEachRow("SELECT rank FROM word_rank WHERE main_id = ?1", {static_cast<long long>(id)},
                      [&wordRank](const SqlRow& row) { wordRank = row.Int64(0); });
    if (db.HasTable("priority"))
        db.ForEachRow("SELECT rank FROM priority WHERE main_id = ?1", {static_cast<long long>(id)},
                      [&priorityRank](const SqlRow& row) { priorityRank = row.Int64(0); });
    return KeyOf(id, wordRank ? &*wordRank : nullptr, priorityRank ? &*priorityRank : nullptr);
}

// Only the presence of a row counts here, not its rank; it decides whether the word may stand in
// the common lists.
bool HasMark(WordDatabase& db, Id id)
{
    bool marked = false;
    if (db.HasTable("priority"))
        db.ForEachRow("SELECT 1 FROM priority WHERE main_id = ?1", {static_cast<long long>(id)},
                      [&marked](const SqlRow&) { marked = true; });
    return marked;
}

// One entry for each row, repeats included, because SetWordInEveryList counts them as copies. The
// rows come in no fixed order.
std::vector<wxString> CodesOf(WordDatabase& db, Id id)
{
    std::vector<wxString> codes;
    db.ForEachRow("SELECT category FROM category WHERE main_id = ?1", {static_cast<long long>(id)},
                  [&codes](const SqlRow& row) { codes.push_back(row.Text(0)); });
    return codes;
}

// A word's codes as kept_deck_gone keeps them: sorted, joined by a line feed.
wxString Joined(std::vector<wxString> codes)
{
    // Sorting makes the text independent of the row order, so that Done can compare a restored
    // word with what was noted at its deletion. The codes are taken by value, which leaves the
    // caller's order as it was.
    std::sort(codes.begin(), codes.end());
    wxString joined;
    for (const wxString& code : codes)
        joined << (joined.empty() ? "" : "\n") << code;
    return joined;
}

// The reverse of Joined. Empty text gives no codes at all, not one empty code.
std::vector<wxString> Split(const wxString& joined)
{
    std::vector<wxString> codes;
    if (joined.empty())
        return codes;
    wxString rest = joined;
    for (;;) {
        const int cut = rest.Find('\n');
        if (cut == wxNOT_FOUND) {
            codes.push_back(rest);
            return codes;
        }
        codes.push_back(rest.Left(cut));
        rest = rest.Mid(cut + 1);
    }
}

// The noun-only deck holds a word whose every code is the common noun's.
bool IsNounOnly(const std::vector<wxString>& codes)
{
    // all_of is true for an empty range, so without the first test a deleted word would count as
    // noun-only.
    return !codes.empty()
        && std::all_of(codes.begin(), codes.end(), [](const wxString& code) { return code == commonNounCode; });
}

// The ranks by word id, read once for a whole build so that WriteAllOrders needs no query for each
// word. The keys of priorityRank also tell which words are common.
struct WordMarks {
    std::unordered_map<Id, long long> wordRank;
    std::unordered_map<Id, long long> priorityRank;
};

WordMarks ReadMarks(WordDatabase& db)
{
    WordMarks marks;
    // The table name is joined into the text because a bound parameter can't stand for one. A row
    // without a rank is skipped, and emplace keeps the first rank if a word has several.
    const auto read = [&db](const char* table, std::unordered_map<Id, long long>& into) {
        if (!db.HasTable(table))
            return;
        db.ForEachRow(wxString("SELECT main_id, rank FROM ") + table, {}, [&into](const SqlRow& row) {
            if (!row.IsNull(0) && !row.IsNull(1))
                into.emplace(static_cast<Id>(row.Int(0)), row.Int64(1));
        });
    };
    read("word_rank", marks.wordRank);
    read("priority", marks.priorityRank);
    return marks;
}

// A code's word-order list written with its three other lists.
void WriteAllOrders(WordDatabase& db, const wxString& code, bool nounOnly, const IdList& wordOrder,
                    const WordMarks& marks)
{
    const auto find = [](const std::unordered_map<Id, long long>& in, Id id) -> const long long* {
        const auto found = in.find(id);
        return found == in.end() ? nullptr : &found->second;
    };
    // Each key is worked out once before the sort instead of at every comparison. The id is part
    // of the key, so the copies of a word that has several rows of the code end up side by side.
    std::vector<std::pair<FrequencyKey, Id>> keyed;
    keyed.reserve(wordOrder.size());
    for (const Id id : wordOrder)
        keyed.emplace_back(KeyOf(id, find(marks.wordRank, id), find(marks.priorityRank, id)), id);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    IdList byFrequency;
    byFrequency.reserve(keyed.size());
    for (const auto& entry : keyed)
        byFrequency.push_back(entry.second);
    // copy_if keeps the order, so each common list inherits the order of the list it is taken from
    // and needs no sort of its own.
    const auto common = [&](const IdList& ids) {
        IdList marked;
        std::copy_if(ids.begin(), ids.end(), std::back_inserter(marked),
                     [&](Id id) { return marks.priorityRank.count(id) != 0; });
        return marked;
    };
    WriteList(db, {code, nounOnly, false, false}, wordOrder);
    WriteList(db, {code, nounOnly, false, true}, byFrequency);
    WriteList(db, {code, nounOnly, true, false}, common(wordOrder));
    WriteList(db, {code, nounOnly, true, true}, common(byFrequency));
}

// One trigger for each table and kind of change, such as kept_deck_stale_category_insert. They
// live in the database, so they also fire for changes that don't go through KeptDeckChange. The
// WHERE in the body means only the first change after a build writes the state row; later ones
// find it at 0 already.
void CreateStaleTriggers(WordDatabase& db)
{
    for (const char* table : sourceTables) {
        if (!db.HasTable(table))
            continue;
        for (const char* change : {"INSERT", "DELETE", "UPDATE"}) {
            db.Execute(wxString::Format("CREATE TRIGGER IF NOT EXISTS kept_deck_stale_%s_%s AFTER %s ON %s BEGIN "
                                        "UPDATE kept_deck_state SET current = 0 WHERE current != 0; END",
                                        table, wxString(change).Lower(), change, table),
                       {});
        }
    }
}

// The word's copies in a list set from the word's rows now: none, or as many
// as it has rows of the code, at the list's order.
void SetWordInList(WordDatabase& db, const KeptDeckKey& key, Id id, std::size_t copies)
{
    // Every copy is taken out first and the wanted number put in at one place: word 7 with two
    // copies turns 3, 7, 9 into 3, 7, 7, 9.
    IdList ids = ReadList(db, key);
    const std::size_t before = ids.size();
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
    // The word was not in the list and is not wanted there, so the blob need not be written again.
    if (copies == 0 && ids.size() == before)
        return;
    IdList::iterator place;
    if (key.byFrequency) {
        // The halving search needs the list in key order and reads the key of each word it probes
        // from the database, about ten words for a list of a thousand. The word itself is already
        // out of the list, so its own new rank can't disturb the search.
        const FrequencyKey wordKey = ReadKeyOf(db, id);
        place = std::partition_point(ids.begin(), ids.end(),
                                     [&](Id other) { return ReadKeyOf(db, other) < wordKey; });
    } else {
        // Relies on ascending ids, the order in which BuildKeptDecks writes a word-order list.
        place = std::lower_bound(ids.begin(), ids.end(), id);
    }
    ids.insert(place, copies, id);
    WriteList(db, key, ids);
}

} // namespace

void BuildKeptDecks(WordDatabase& db)
{
    db.EnsureFeatureTables();
    WordDatabase::Transaction build(db);
    db.Execute("DELETE FROM kept_deck", {});
    // The new lists come from the present rows and hold no deleted word. An entry left here would
    // hide a word whose id is in them.
    db.Execute("DELETE FROM kept_deck_gone", {});
    std::map<wxString, IdList> byCode;
    // The order by main_id gives each list the ascending ids that SetWordInList searches by. A
    // word with two rows of one code appears twice.
    db.ForEachRow("SELECT category, main_id FROM category ORDER BY category, main_id", {},
                  [&byCode](const SqlRow& row) { byCode[row.Text(0)].push_back(static_cast<Id>(row.Int(1))); });
    const WordMarks marks = ReadMarks(db);
    for (const auto& [code, ids] : byCode)
        WriteAllOrders(db, code, false, ids, marks);
    // The noun-only deck: the common-noun rows of every word without another code.
    std::unordered_set<Id> hasOtherCode;
    // Word 5 with only the common-noun code stays in the noun-only deck; word 8 with that code and
    // another is collected here and left out below.
    for (const auto& [code, ids] : byCode)
        if (code != commonNounCode)
            hasOtherCode.insert(ids.begin(), ids.end());
    IdList nounOnly;
    if (const auto nouns = byCode.find(commonNounCode); nouns != byCode.end())
        std::copy_if(nouns->second.begin(), nouns->second.end(), std::back_inserter(nounOnly),
                     [&hasOtherCode](Id id) { return hasOtherCode.count(id) == 0; });
    // Written even when there is no common noun, then as empty lists.
    WriteAllOrders(db, commonNounCode, true, nounOnly, marks);
    CreateStaleTriggers(db);
    MarkCurrent(db);
    build.Commit();
}

// An empty optional tells the caller to run the described statement; an empty list is a valid
// answer, a deck without words.
std::optional<std::vector<Deck::WordId>> ReadKeptDeck(WordDatabase& db, const KeptDeckKey& key)
{
    if (!HasKeptTables(db))
        return std::nullopt;
    // One statement: the state row, with the list when there is one.
    std::optional<std::vector<Deck::WordId>> ids;
    // The WHERE gives no row when the lists are stale, so ids stays unset. The LEFT JOIN still
    // gives a row when they are current but the key has no list, then with NULL ids, which leaves
    // the list empty. Asking in one statement keeps the state and the list from the same moment.
    db.ForEachRow("SELECT kept_deck.ids FROM kept_deck_state LEFT JOIN kept_deck ON kept_deck.code = ?1"
                  " AND kept_deck.noun_only = ?2 AND kept_deck.common_only = ?3 AND kept_deck.by_frequency = ?4"
                  " WHERE kept_deck_state.id = 1 AND kept_deck_state.current = 1",
                  KeyParams(key), [&ids](const SqlRow& row) {
                      ids.emplace();
                      if (row.IsNull(0))
                          return;
                      const SqlBlob bytes = row.Blob(0);
                      // The bytes are copied straight into WordId elements, which works only while
                      // WordId is as wide as Id.
                      ids->resize(bytes.size() / sizeof(Id));
                      if (!ids->empty())
                          std::memcpy(ids->data(), bytes.data(), ids->size() * sizeof(Id));
                  });
    if (ids) {
        std::vector<Deck::WordId> gone;
        db.ForEachRow("SELECT main_id FROM kept_deck_gone", {},
                      [&gone](const SqlRow& row) { gone.push_back(static_cast<Deck::WordId>(row.Int(0))); });
        if (!gone.empty()) {
            // Sorted once for the binary searches; remove_if keeps the remaining ids in the list's
            // order.
            std::sort(gone.begin(), gone.end());
            ids->erase(std::remove_if(ids->begin(), ids->end(),
                                      [&gone](Deck::WordId id) { return std::binary_search(gone.begin(), gone.end(), id); }),
                       ids->end());
        }
    }
    return ids;
}

// The rating is not part of the kept lists, and main is not among the source tables, so a new
// rating leaves them current and is applied here at each read.
std::optional<std::vector<Deck::WordId>> ReadKeptRatedDeck(WordDatabase& db, const KeptDeckKey& key, int rating)
{
    std::optional<std::vector<Deck::WordId>> ids = ReadKeptDeck(db, key);
    if (!ids)
        return ids;
    // The rated words in id order, off main_by_rating.
    std::vector<Deck::WordId> rated;
    db.ForEachRow("SELECT id FROM main WHERE frequency_id = ?1 ORDER BY id", {static_cast<long long>(rating)},
                  [&rated](const SqlRow& row) { rated.push_back(static_cast<Deck::WordId>(row.Int(0))); });
    // binary_search compares WordId values, so the ids are put in that order after the cast,
    // whatever order the database gave them.
    std::sort(rated.begin(), rated.end());
    ids->erase(std::remove_if(ids->begin(), ids->end(),
                              [&rated](Deck::WordId id) { return !std::binary_search(rated.begin(), rated.end(), id); }),
               ids->end());
    return ids;
}

// Both values have to be read before the rows change: the triggers clear the mark at the first
// write, and a deletion takes the codes with it.
KeptDeckChange::KeptDeckChange(WordDatabase& db, Deck::WordId wordId) : db(db), wordId(wordId)
{
    wasCurrent = IsCurrent(db);
    if (wasCurrent)
        codesBefore = CodesOf(db, Deck::SignedId(wordId));
}

void KeptDeckChange::Done()
{
    // Lists that were stale before have missed some other change, so marking them current after
    // this one would bring wrong decks back.
    if (!wasCurrent)
        return;
    const Id id = Deck::SignedId(wordId);
    const std::vector<wxString> codesNow = CodesOf(db, id);
    std::optional<wxString> goneCodes;
    db.ForEachRow("SELECT codes FROM kept_deck_gone WHERE main_id = ?1", {static_cast<long long>(id)},
                  [&goneCodes](const SqlRow& row) { goneCodes = row.Text(0); });
    if (codesNow.empty() && !codesBefore.empty() && !goneCodes) {
        // Deleted: the lists keep the word, and reading them skips it.
        db.Execute("INSERT INTO kept_deck_gone (main_id, codes) VALUES (?1, ?2)",
                   {static_cast<long long>(id), Joined(codesBefore)});
    } else if (goneCodes && codesBefore.empty() && *goneCodes == Joined(codesNow)) {
        // Put back as it was: the lists hold it in its places already.
        db.Execute("DELETE FROM kept_deck_gone WHERE main_id = ?1", {static_cast<long long>(id)});
    } else {
        // Any other change: the word's places in the lists of its codes,
        // those the lists hold it under and those it has now, set anew.
        std::vector<wxString> listed = codesBefore;
        // The word was noted as gone and its codes now differ from those noted. The lists still
        // hold it under the noted codes, so these are visited too, and the note is removed because
        // reads would otherwise go on skipping the word.
        if (goneCodes) {
            const std::vector<wxString> gone = Split(*goneCodes);
            listed.insert(listed.end(), gone.begin(), gone.end());
            db.Execute("DELETE FROM kept_deck_gone WHERE main_id = ?1", {static_cast<long long>(id)});
        }
        SetWordInEveryList(id, listed, codesNow);
    }
    // The caller's own change to the rows has set the mark to 0 through the triggers; the lists
    // match again, so it is set back.
    MarkCurrent(db);
}

void KeptDeckChange::SetWordInEveryList(std::int32_t id, const std::vector<wxString>& listed,
                                        const std::vector<wxString>& codesNow)
{
    // The codes of both sides, each once: unique drops only neighbours, hence the sort.
    std::vector<wxString> affected = listed;
    affected.insert(affected.end(), codesNow.begin(), codesNow.end());
    std::sort(affected.begin(), affected.end());
    affected.erase(std::unique(affected.begin(), affected.end()), affected.end());
    const bool marked = HasMark(db, id);
    // Sets the word in the four lists of one code. A word without a priority mark gets no copies
    // in the common ones, which also takes it out if it stood there.
    const auto setIn = [&](const wxString& code, bool nounOnly, std::size_t copies) {
        for (const bool commonOnly : {false, true})
            for (const bool byFrequency : {false, true})
                SetWordInList(db, {code, nounOnly, commonOnly, byFrequency}, id,
                              commonOnly && !marked ? 0 : copies);
    };
    for (const wxString& code : affected) {
        // A code the word no longer has counts 0 and so loses it. With &n;, &n; and &vs; now and
        // &vt; before, the copies are 2, 1 and 0.
        const auto copies = static_cast<std::size_t>(std::count(codesNow.begin(), codesNow.end(), code));
        setIn(code, false, copies);
    }
    // Going from &n; alone to &n; and &vs; gives 0 copies and takes the word out. When all its
    // codes are the common noun's, their number is the number of its rows.
    if (IsNounOnly(listed) || IsNounOnly(codesNow))
        setIn(commonNounCode, true, IsNounOnly(codesNow) ? codesNow.size() : 0);
}
