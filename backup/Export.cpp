// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/Export.h"

#include "store/ProgressTsv.h"
#include "wordkey/ContentKey.h"

#include <map>

namespace backup {

const char* const reviewLogCsvHeader = "card_id,review_time,review_rating,review_state,review_duration";

namespace {

struct WordTexts {
    std::vector<std::string> writtenForms, readings, glosses;
};

// The words' texts in one pass per table, in the database's order of each
// word's rows (the headword first).
std::map<long long, WordTexts> ReadTexts(WordDatabase& db, const wxString& wordsWhere)
{
    std::map<long long, WordTexts> words;
    const std::pair<const char*, std::vector<std::string> WordTexts::*> tables[] = {
        {"kanji", &WordTexts::writtenForms}, {"hirakata", &WordTexts::readings}, {"english", &WordTexts::glosses}};
    for (const auto& [table, member] : tables) {
        db.ForEachRow(wxString::Format("SELECT t.main_id, t.%s FROM main m JOIN %s t ON t.main_id = m.id WHERE %s "
                                       "ORDER BY m.id, t.rowid",
                                       table, table, wordsWhere),
                      {}, [&, member = member](const SqlRow& row) {
                          (words[row.Int64(0)].*member).push_back(row.Text(1).utf8_string());
                      });
    }
    return words;
}

} // namespace

ExportCounts ExportProgressTsv(WordDatabase& db, std::ostream& out)
{
    ExportCounts counts;
    out << progressTsvHeader << '\n';
    const wxString rated = "m.frequency_id <> 0 OR m.nbview <> 0";
    std::map<long long, WordTexts> texts = ReadTexts(db, rated);
    db.ForEachRow("SELECT m.id, m.frequency_id, m.nbview FROM main m WHERE " + rated + " ORDER BY m.id", {},
                  [&](const SqlRow& row) {
                      ProgressTsvRow line;
                      line.entry = row.Int64(0);
                      WordTexts& word = texts[line.entry];
                      line.writtenForms = std::move(word.writtenForms);
                      line.readings = std::move(word.readings);
                      line.glosses = std::move(word.glosses);
                      line.rating = row.Int64(1);
                      line.views = row.Int64(2);
                      out << ProgressTsvLine(line) << '\n';
                      ++counts.words;
                  });
    if (db.HasTable("deleted_word")) {
        db.ForEachRow("SELECT main_id, kanji, hirakata, deleted_at FROM deleted_word ORDER BY main_id", {},
                      [&](const SqlRow& row) {
                          ProgressTsvRow line;
                          line.entry = row.Int64(0);
                          line.writtenForms = wordkey::SplitJoinedTexts(row.Text(1).utf8_string());
                          line.readings = wordkey::SplitJoinedTexts(row.Text(2).utf8_string());
                          line.deletedAt = row.Int64(3);
                          out << ProgressTsvLine(line) << '\n';
                          ++counts.deletions;
                      });
    }
    return counts;
}

ExportCounts ExportReviewLogCsv(WordDatabase& db, std::ostream& out)
{
    ExportCounts counts;
    out << reviewLogCsvHeader << '\n';
    if (!db.HasTable("review_log"))
        return counts;
    struct WordSoFar {
        bool reviewedOnAnEarlierDay = false;
        int lastGrade = 0;
    };
    std::map<long long, WordSoFar> words;
    db.ForEachRow("SELECT main_id, reviewed_at, grade, elapsed_days FROM review_log ORDER BY reviewed_at, id", {},
                  [&](const SqlRow& row) {
                      const long long word = row.Int64(0);
                      const int grade = row.Int(2);
                      const auto [entry, first] = words.try_emplace(word);
                      WordSoFar& soFar = entry->second;
                      ReviewState state = ReviewState::newCard;
                      if (!first && row.Double(3) >= 1.0)
                          state = ReviewState::review;
                      else if (!first)
                          state = soFar.lastGrade == 1 && soFar.reviewedOnAnEarlierDay ? ReviewState::relearning
                                                                                        : ReviewState::learning;
                      if (state == ReviewState::review)
                          soFar.reviewedOnAnEarlierDay = true;
                      soFar.lastGrade = grade;
                      out << word << ',' << row.Int64(1) * 1000 << ',' << grade << ',' << static_cast<int>(state)
                          << ",\n";
                      ++counts.reviews;
                  });
    return counts;
}

} // namespace backup
