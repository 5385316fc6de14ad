// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/TextWords.h"

#include "search/SearchKeys.h"
#include "store/WordId.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace text {

namespace {

using WordId = std::uint32_t;

// Candidates beyond these are words of the same key few texts mean (a
// kana word of dozens of homophones); the index puts the common ones first.
constexpr int maxCandidates = 12;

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
    std::vector<wxString> codes;
    wxString firstGloss;
};

std::vector<wxString> Split(const wxString& joined)
{
    std::vector<wxString> parts;
    if (joined.empty())
        return parts;
    wxString rest = joined;
    for (;;) {
        const int tab = rest.Find('\t');
        if (tab == wxNOT_FOUND) {
            parts.push_back(rest);
            return parts;
        }
        parts.push_back(rest.Left(static_cast<size_t>(tab)));
        rest = rest.Mid(static_cast<size_t>(tab) + 1);
    }
}

using CandidatesByKey = std::map<wxString, std::vector<Candidate>>;

// A JSON array of the keys, for json_each: one statement looks all of them
// up, where a statement a key would cost more in preparing than in reading.
wxString JsonArray(const std::set<wxString>& keys)
{
    wxString json = "[";
    for (const wxString& key : keys) {
        if (json.length() > 1)
            json += ",";
        json += "\"";
        for (const wxUniChar ch : key) {
            if (ch == '"' || ch == '\\')
                json += '\\';
            if (ch.GetValue() >= 0x20)
                json += ch;
        }
        json += "\"";
    }
    return json + "]";
}

// The words of each key, best first as the index orders them, at most
// maxCandidates, with their forms and codes (the lists joined by tabs, in
// the order the rows were written). The join with main leaves out words
// deleted since the index was built; the low 32 bits of the sort key are the
// id, signed in main.
CandidatesByKey CandidatesOfKeys(WordDatabase& db, const std::set<wxString>& keys)
{
    CandidatesByKey words;
    if (keys.empty())
        return words;
    db.ForEachRow("WITH wanted AS (SELECT DISTINCT value AS key FROM json_each(?1)), "
                  "found AS (SELECT form.key AS key, form.sortkey & 4294967295 AS low, "
                  "row_number() OVER (PARTITION BY form.key ORDER BY form.sortkey) AS place "
                  "FROM wanted CROSS JOIN search_form AS form ON form.kind = 0 AND form.key = wanted.key) "
                  "SELECT found.key, main.id, (SELECT english FROM english WHERE main_id = main.id LIMIT 1), "
                  "(SELECT group_concat(kanji, char(9)) FROM kanji WHERE main_id = main.id), "
                  "(SELECT group_concat(hirakata, char(9)) FROM hirakata WHERE main_id = main.id), "
                  "(SELECT group_concat(category, char(9)) FROM category WHERE main_id = main.id) "
                  "FROM found JOIN main ON main.id = CASE WHEN low >= 2147483648 THEN low - 4294967296 ELSE low END "
                  "WHERE found.place <= ?2 ORDER BY found.key, found.place",
                  {JsonArray(keys), static_cast<long long>(maxCandidates)}, [&words](const SqlRow& row) {
                      words[row.Text(0)].push_back({static_cast<WordId>(row.Int64(1)), Split(row.Text(3)),
                                                    Split(row.Text(4)), Split(row.Text(5)), row.Text(2)});
                  });
    return words;
}

bool Holds(const std::vector<wxString>& texts, const wxString& folded)
{
    return std::any_of(texts.begin(), texts.end(),
                       [&folded](const wxString& text) { return search::FoldKana(text) == folded; });
}

// The beginnings of the dictionary's part-of-speech codes that fit the
// class MeCab gave a word ("&v" for every verb); none when any code fits.
std::vector<wxString> FittingCodes(const morphology::Token& token)
{
    const wxString& kind = token.partOfSpeech;
    const wxString& subclass = token.subclass;
    if (kind == L"名詞") {
        if (subclass == L"代名詞")
            return {"&pn;"};
        if (subclass == L"接尾")
            return {"&suf;", "&n-suf;", "&ctr;"};
        if (subclass == L"形容動詞語幹")
            return {"&adj-na;"};
        return {"&n"};
    }
    if (kind == L"動詞")
        return {"&v"};
    if (kind == L"形容詞")
        return {"&adj-i"};
    if (kind == L"副詞")
        return {"&adv"};
    if (kind == L"連体詞")
        return {"&adj-pn;"};
    if (kind == L"接続詞")
        return {"&conj;"};
    if (kind == L"感動詞")
        return {"&int;"};
    if (kind == L"接頭詞")
        return {"&pref;"};
    return {};
}

bool HasFittingCode(const Candidate& word, const std::vector<wxString>& fitting)
{
    return std::any_of(word.codes.begin(), word.codes.end(), [&fitting](const wxString& code) {
        return std::any_of(fitting.begin(), fitting.end(), [&code](const wxString& start) { return code.StartsWith(start); });
    });
}

// The dictionary's word for a word of the text, of those its form is a key
// of: best written as the form, read as MeCab read it and of the class
// MeCab gave it, in that weight; among equals the first as the index orders
// them (the common words first).
std::optional<Candidate> FindWord(const CandidatesByKey& candidates, const wxString& form, const wxString& reading,
                                  const std::vector<wxString>& fitting)
{
    enum Weight { writtenWeight = 4, readingWeight = 2, codeWeight = 1 };
    constexpr int best = writtenWeight + readingWeight + codeWeight;
    const wxString key = search::FoldKana(form);
    std::optional<Candidate> chosen;
    int chosenScore = -1;
    const auto ofKey = candidates.find(key);
    if (ofKey == candidates.end())
        return chosen;
    for (const Candidate& word : ofKey->second) {
        // A form in kana (する, その) is the word's written form or its reading.
        const bool written = Holds(word.writtenForms, key) || (IsKana(key) && Holds(word.readings, key));
        const bool read = !reading.empty() && Holds(word.readings, reading);
        const bool fits = fitting.empty() || HasFittingCode(word, fitting);
        const int score = (written ? writtenWeight : 0) + (read ? readingWeight : 0) + (fits ? codeWeight : 0);
        if (score > chosenScore) {
            chosen = word;
            chosenScore = score;
            if (score == best)
                break;
        }
    }
    return chosen;
}

// Marks the words that have a memory state, in one statement.
void MarkUnderReview(WordDatabase& db, std::vector<TextWord>& words)
{
    if (!db.HasTable("memory_state") || words.empty())
        return;
    wxString ids = "[";
    std::map<long long, size_t> indexOf;
    for (size_t i = 0; i < words.size(); ++i) {
        const long long id = SignedWordId(words[i].wordId);
        ids += wxString::Format(i == 0 ? "%lld" : ",%lld", id);
        indexOf[id] = i;
    }
    ids += "]";
    db.ForEachRow("SELECT main_id FROM memory_state WHERE main_id IN (SELECT value FROM json_each(?1))", {ids},
                  [&](const SqlRow& row) {
                      const auto found = indexOf.find(row.Int64(0));
                      if (found != indexOf.end())
                          words[found->second].underReview = true;
                  });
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
    std::vector<morphology::Token> tokens = analyser.Split(text);
    tokens.erase(std::remove_if(tokens.begin(), tokens.end(),
                                [](const morphology::Token& token) { return !morphology::IsVocabulary(token); }),
                 tokens.end());
    // Every form the words may be found by, looked up at once: the
    // dictionary form, and the form in the text for a word MeCab knows no
    // dictionary form of that the dictionary has.
    std::set<wxString> keys;
    for (const morphology::Token& token : tokens) {
        keys.insert(search::FoldKana(token.baseForm));
        keys.insert(search::FoldKana(token.surface));
    }
    const CandidatesByKey candidates = CandidatesOfKeys(db, keys);

    TextWords result;
    // The words met so far by form, reading and class: the index in
    // result.words, none for a word the dictionary has not.
    std::map<wxString, std::optional<size_t>> met;
    std::map<WordId, size_t> wordIndex;
    for (const morphology::Token& token : tokens) {
        const wxString reading = DictionaryReading(token);
        const wxString metKey = token.baseForm + "\t" + reading + "\t" + token.partOfSpeech + "\t" + token.subclass;
        auto known = met.find(metKey);
        if (known == met.end()) {
            const std::vector<wxString> fitting = FittingCodes(token);
            std::optional<Candidate> word = FindWord(candidates, token.baseForm, reading, fitting);
            if (!word && token.surface != token.baseForm)
                word = FindWord(candidates, token.surface, token.reading, fitting);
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
    MarkUnderReview(db, result.words);
    return result;
}

} // namespace text
