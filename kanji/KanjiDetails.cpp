// SPDX-License-Identifier: GPL-3.0-or-later
#include "kanji/KanjiDetails.h"

#include <algorithm>

namespace kanji {

// Picks kanji out of text by code point and reads what the database holds about them.
// DistinctKanji filters a written form through IsKanji, and KanjiOfForm hands each result to
// ReadKanji, which fills one KanjiDetails from up to three tables. WordsWithKanji goes the other
// way, from a kanji to word ids, and WordLine turns such an id into a line of text. Nothing is
// kept between calls.
bool IsKanji(wxUniChar c)
{
    const auto code = c.GetValue();
    return (code >= 0x4E00 && code <= 0x9FFF) ||   // CJK Unified Ideographs
           (code >= 0x3400 && code <= 0x4DBF) ||   // Extension A
           (code >= 0xF900 && code <= 0xFAFF) ||   // Compatibility Ideographs
           (code >= 0x20000 && code <= 0x3134F);   // Extensions B to G
}

std::vector<wxString> DistinctKanji(const wxString& text)
{
    std::vector<wxString> kanji;
    for (const wxUniChar c : text) {
        if (!IsKanji(c))
            continue;
        const wxString one(c);
        // The result doubles as the record of what was seen, which keeps the order of first
        // appearance: 日曜日 gives 日, then 曜.
        if (std::find(kanji.begin(), kanji.end(), one) == kanji.end())
            kanji.push_back(one);
    }
    return kanji;
}

bool HasKanjiTables(WordDatabase& db)
{
    if (!db.HasTable("kanji_character"))
        return false;
    // The table can exist and be empty; the callback then never runs and this stays false.
    bool any = false;
    db.ForEachRow("SELECT 1 FROM kanji_character LIMIT 1", {}, [&any](const SqlRow&) { any = true; });
    return any;
}

std::optional<KanjiDetails> ReadKanji(WordDatabase& db, const wxString& literal)
{
    if (!db.HasTable("kanji_character"))
        return std::nullopt;
    std::optional<KanjiDetails> details;
    db.ForEachRow("SELECT strokes, grade, jlpt, frequency, radical FROM kanji_character WHERE literal = ?",
                  {literal}, [&](const SqlRow& row) {
                      // Filled by position, so the query's columns must keep the order of the
                      // struct's fields; jlpt lands in level.
                      details = KanjiDetails{literal, row.Int(0), row.Int(1), row.Int(2), row.Int(3), row.Int(4),
                                             {}, {}, {}};
                  });
    // The callbacks below dereference details, so this return has to come before them.
    if (!details)
        return std::nullopt;
    if (db.HasTable("kanji_meaning"))
        db.ForEachRow("SELECT meaning FROM kanji_meaning WHERE literal = ? ORDER BY position", {literal},
                      [&](const SqlRow& row) { details->meanings.push_back(row.Text(0)); });
    // Position orders the readings within a kind; any kind other than "on" goes to kunReadings.
    if (db.HasTable("kanji_reading"))
        db.ForEachRow("SELECT kind, reading FROM kanji_reading WHERE literal = ? ORDER BY kind DESC, position",
                      {literal}, [&](const SqlRow& row) {
                          (row.Text(0) == "on" ? details->onReadings : details->kunReadings).push_back(row.Text(1));
                      });
    return details;
}

std::vector<KanjiDetails> KanjiOfForm(WordDatabase& db, const wxString& writtenForm)
{
    std::vector<KanjiDetails> all;
    for (const wxString& literal : DistinctKanji(writtenForm))
        if (std::optional<KanjiDetails> details = ReadKanji(db, literal))
            all.push_back(std::move(*details));
    return all;
}

std::vector<Deck::WordId> WordsWithKanji(WordDatabase& db, const wxString& literal)
{
    std::vector<Deck::WordId> ids;
    // Without the rank table both sort keys become constant, which leaves the order by id.
    const wxString order = db.HasTable("word_rank") ? "(SELECT rank FROM word_rank r WHERE r.main_id = w.main_id)"
                                                    : "NULL";
    // DISTINCT lists a word once even if several of its forms contain the kanji. IS NULL sorts 0
    // before 1, so ranks 5, none, 2 come out as 2, 5, none.
    db.ForEachRow("SELECT w.main_id FROM (SELECT DISTINCT main_id FROM kanji WHERE instr(kanji, ?) > 0) w "
                  "ORDER BY " + order + " IS NULL, " + order + ", w.main_id",
                  {literal}, [&ids](const SqlRow& row) { ids.push_back(static_cast<Deck::WordId>(row.Int64(0))); });
    return ids;
}

} // namespace kanji

namespace kanji {

wxString WordLine(WordDatabase& db, Deck::WordId id)
{
    wxString line;
    // A SELECT of scalar subqueries yields one row even for a word without entries, with NULL for
    // each missing part.
    db.ForEachRow("SELECT (SELECT kanji FROM kanji WHERE main_id = ?1 ORDER BY rowid LIMIT 1), "
                  "(SELECT hirakata FROM hirakata WHERE main_id = ?1 ORDER BY rowid LIMIT 1), "
                  "(SELECT english FROM english WHERE main_id = ?1 ORDER BY rowid LIMIT 1)",
                  {static_cast<long long>(Deck::SignedId(id))}, [&line](const SqlRow& row) {
                      line << row.Text(0);
                      if (!row.IsNull(1) && !row.Text(1).empty())
                          line << " [" << row.Text(1) << "]";
                      if (!row.IsNull(2) && !row.Text(2).empty())
                          line << "  " << row.Text(2);
                  });
    return line;
}

} // namespace kanji
