#include "text/TextWords.h"

#include "search/SearchKeys.h"
#include "store/WordId.h"

#include <algorithm>
#include <map>
#include <optional>

namespace text {

namespace {

using WordId = std::uint32_t;

// Candidates beyond these are words of the same key few texts mean (a
// kana word of dozens of homophones); the index puts the common ones first.
constexpr int maxCandidates = 24;

bool IsJapanese(wxUniChar ch)
{
    const wxUniChar::value_type c = ch.GetValue();
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF);
}

bool IsKana(const wxString& text)
{
    return std::all_of(text.begin(), text.end(), [](wxUniChar ch) {
        const wxUniChar::value_type c = ch.GetValue();
        return c >= 0x3040 && c <= 0x30FF;
    });
}

bool IsSentenceMark(wxUniChar ch)
{
    static const wxString marks = L"。、！？「」『』\n";
    return marks.Find(ch) != wxNOT_FOUND;
}

// The reading of the dictionary form. MeCab reads the surface (食べ:
// たべ); the dictionary form's reading is that with the surface's kana
// ending put back as the dictionary form's (行っ, いっ -> 行く, いく).
wxString DictionaryReading(const morphology::Token& token)
{
    if (token.reading.empty())
        return wxString();
    const wxString& surface = token.surface;
    const wxString& base = token.baseForm;
    size_t common = 0;
    while (common < surface.length() && common < base.length() && surface[common] == base[common])
        ++common;
    const wxString surfaceEnd = search::FoldKana(surface.Mid(common));
    if (surfaceEnd.length() > token.reading.length())
        return wxString();
    return token.reading.Left(token.reading.length() - surfaceEnd.length()) + search::FoldKana(base.Mid(common));
}

struct Candidate {
    WordId id = 0;
    std::vector<wxString> writtenForms;
    std::vector<wxString> readings;
    wxString firstGloss;
};

std::vector<WordId> IdsOfKey(WordDatabase& db, const wxString& key)
{
    std::vector<WordId> ids;
    db.ForEachRow("SELECT sortkey FROM search_form WHERE kind = 0 AND key = ?1 ORDER BY sortkey LIMIT ?2",
                  {key, static_cast<long long>(maxCandidates)}, [&ids](const SqlRow& row) {
                      const auto id = static_cast<WordId>(static_cast<unsigned long long>(row.Int64(0)) & 0xFFFFFFFFull);
                      if (std::find(ids.begin(), ids.end(), id) == ids.end())
                          ids.push_back(id);
                  });
    return ids;
}

// The word's forms; none for a word deleted since the index was built.
std::optional<Candidate> ReadCandidate(WordDatabase& db, WordId id)
{
    const SqlParams params{static_cast<long long>(SignedWordId(id))};
    std::optional<Candidate> word;
    db.ForEachRow("SELECT (SELECT english FROM english WHERE main_id = main.id LIMIT 1) FROM main WHERE id = ?1", params,
                  [&word, id](const SqlRow& row) { word = Candidate{id, {}, {}, row.Text(0)}; });
    if (!word)
        return word;
    db.ForEachRow("SELECT kanji FROM kanji WHERE main_id = ?1 ORDER BY rowid", params,
                  [&word](const SqlRow& row) { word->writtenForms.push_back(row.Text(0)); });
    db.ForEachRow("SELECT hirakata FROM hirakata WHERE main_id = ?1 ORDER BY rowid", params,
                  [&word](const SqlRow& row) { word->readings.push_back(row.Text(0)); });
    return word;
}

bool Holds(const std::vector<wxString>& texts, const wxString& folded)
{
    return std::any_of(texts.begin(), texts.end(),
                       [&folded](const wxString& text) { return search::FoldKana(text) == folded; });
}

// The dictionary's word for a word of the text: written as its dictionary
// form and read as MeCab read it, else written so, else the first of the key.
std::optional<Candidate> FindWord(WordDatabase& db, const wxString& form, const wxString& reading)
{
    const wxString key = search::FoldKana(form);
    std::optional<Candidate> writtenSo;
    std::optional<Candidate> first;
    for (const WordId id : IdsOfKey(db, key)) {
        std::optional<Candidate> word = ReadCandidate(db, id);
        if (!word)
            continue;
        // A form in kana (する, いい) is the word's written form or its reading.
        const bool written = Holds(word->writtenForms, key) || (IsKana(key) && Holds(word->readings, key));
        if (written && (reading.empty() || Holds(word->readings, reading)))
            return word;
        if (written && !writtenSo)
            writtenSo = word;
        if (!first)
            first = word;
    }
    return writtenSo ? writtenSo : first;
}

bool UnderReview(WordDatabase& db, WordId id)
{
    if (!db.HasTable("memory_state"))
        return false;
    bool found = false;
    db.ForEachRow("SELECT 1 FROM memory_state WHERE main_id = ?1", {static_cast<long long>(SignedWordId(id))},
                  [&found](const SqlRow&) { found = true; });
    return found;
}

} // namespace

bool LooksLikeText(const wxString& typed)
{
    const wxString text = wxString(typed).Trim(true).Trim(false);
    if (!std::any_of(text.begin(), text.end(), IsJapanese))
        return false;
    if (text.length() >= minUnpunctuatedTextLength)
        return true;
    return text.length() >= minTextLength && std::any_of(text.begin(), text.end(), IsSentenceMark);
}

TextWords WordsOfText(WordDatabase& db, const morphology::Analyser& analyser, const wxString& text)
{
    TextWords result;
    // The words met so far by form and reading: the index in result.words,
    // none for a word the dictionary has not.
    std::map<wxString, std::optional<size_t>> met;
    std::map<WordId, size_t> wordIndex;
    for (const morphology::Token& token : analyser.Split(text)) {
        if (!morphology::IsVocabulary(token))
            continue;
        const wxString reading = DictionaryReading(token);
        const wxString metKey = token.baseForm + "\t" + reading;
        auto known = met.find(metKey);
        if (known == met.end()) {
            std::optional<Candidate> word = FindWord(db, token.baseForm, reading);
            if (!word && token.surface != token.baseForm)
                word = FindWord(db, token.surface, token.reading);
            std::optional<size_t> index;
            if (word) {
                const auto [place, isNew] = wordIndex.emplace(word->id, result.words.size());
                if (isNew) {
                    TextWord entry;
                    entry.wordId = word->id;
                    entry.dictionaryForm = token.baseForm;
                    entry.writtenForm = word->writtenForms.empty() ? wxString() : word->writtenForms.front();
                    entry.reading = word->readings.empty() ? wxString() : word->readings.front();
                    entry.firstGloss = word->firstGloss;
                    entry.underReview = UnderReview(db, word->id);
                    result.words.push_back(entry);
                }
                index = place->second;
            } else if (std::find(result.notFound.begin(), result.notFound.end(), token.baseForm) ==
                       result.notFound.end()) {
                result.notFound.push_back(token.baseForm);
            }
            known = met.emplace(metKey, index).first;
        }
        if (known->second)
            ++result.words[*known->second].count;
    }
    return result;
}

} // namespace text
