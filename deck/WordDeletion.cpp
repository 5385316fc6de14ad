// SPDX-License-Identifier: GPL-3.0-or-later
#include "deck/WordDeletion.h"

#include "deck/KeptDecks.h"
#include "store/Statements.h"

namespace {

std::vector<wxString> TextsOf(WordDatabase& db, const wxString& query)
{
    std::vector<wxString> texts;
    db.ForEachText(query, [&texts](const wxString& text) { texts.push_back(text); });
    return texts;
}

} // namespace

wxString JoinedForRecord(const std::vector<wxString>& texts)
{
    wxString joined;
    for (const wxString& text : texts) {
        if (!joined.empty())
            joined += "\n";
        joined += text;
    }
    return joined;
}

void DeleteWord(WordDatabase& db, Deck::WordId wordId, std::int64_t deletedAt)
{
    // A file made before the record existed gets its table first, in a
    // transaction of its own. A read-only file is left to fail at the first
    // deletion, with the message every refused change gives.
    if (!db.IsReadOnly())
        db.EnsureFeatureTables();
    WordDatabase::Transaction deletion(db);
    DeleteWordWithin(db, wordId, deletedAt);
    deletion.Commit();
}

void DeleteWordWithin(WordDatabase& db, Deck::WordId wordId, std::int64_t deletedAt)
{
    const int id = Deck::SignedId(wordId);
    const wxString writtenForms = JoinedForRecord(TextsOf(db, statements::SelectWrittenFormsOf(id)));
    const wxString readings = JoinedForRecord(TextsOf(db, statements::SelectReadingsOf(id)));
    KeptDeckChange keptDecks(db, wordId);
    for (int step = 0; step < statements::deletionCount; ++step)
        db.Execute(statements::DeleteWord(step, wordId));
    keptDecks.Done();
    if (db.HasTable("deleted_word"))
        db.Execute("INSERT OR REPLACE INTO deleted_word (main_id, kanji, hirakata, deleted_at) VALUES (?1, ?2, ?3, ?4)",
                   {static_cast<long long>(id), writtenForms, readings, static_cast<long long>(deletedAt)});
}
