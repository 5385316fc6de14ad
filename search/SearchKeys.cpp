// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/SearchKeys.h"

#include <wx/wxcrt.h>

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

namespace search {


namespace {

constexpr wxUniChar::value_type smallTsu = 0x3063;
constexpr wxUniChar::value_type longVowelMark = 0x30FC;
constexpr wxUniChar::value_type syllabicN = 0x3093;

// The syllable of each hiragana, small kana in lower case as in a table of
// their own below.
const std::unordered_map<wxUniChar::value_type, const char*>& Syllables()
{
    static const std::unordered_map<wxUniChar::value_type, const char*> table = {
        {0x3042, "a"},   {0x3044, "i"},   {0x3046, "u"},   {0x3048, "e"},   {0x304A, "o"},
        {0x304B, "ka"},  {0x304D, "ki"},  {0x304F, "ku"},  {0x3051, "ke"},  {0x3053, "ko"},
        {0x304C, "ga"},  {0x304E, "gi"},  {0x3050, "gu"},  {0x3052, "ge"},  {0x3054, "go"},
        {0x3055, "sa"},  {0x3057, "shi"}, {0x3059, "su"},  {0x305B, "se"},  {0x305D, "so"},
        {0x3056, "za"},  {0x3058, "ji"},  {0x305A, "zu"},  {0x305C, "ze"},  {0x305E, "zo"},
        {0x305F, "ta"},  {0x3061, "chi"}, {0x3064, "tsu"}, {0x3066, "te"},  {0x3068, "to"},
        {0x3060, "da"},  {0x3062, "ji"},  {0x3065, "zu"},  {0x3067, "de"},  {0x3069, "do"},
        {0x306A, "na"},  {0x306B, "ni"},  {0x306C, "nu"},  {0x306D, "ne"},  {0x306E, "no"},
        {0x306F, "ha"},  {0x3072, "hi"},  {0x3075, "fu"},  {0x3078, "he"},  {0x307B, "ho"},
        {0x3070, "ba"},  {0x3073, "bi"},  {0x3076, "bu"},  {0x3079, "be"},  {0x307C, "bo"},
        {0x3071, "pa"},  {0x3074, "pi"},  {0x3077, "pu"},  {0x307A, "pe"},  {0x307D, "po"},
        {0x307E, "ma"},  {0x307F, "mi"},  {0x3080, "mu"},  {0x3081, "me"},  {0x3082, "mo"},
        {0x3084, "ya"},  {0x3086, "yu"},  {0x3088, "yo"},
        {0x3089, "ra"},  {0x308A, "ri"},  {0x308B, "ru"},  {0x308C, "re"},  {0x308D, "ro"},
        {0x308F, "wa"},  {0x3090, "wi"},  {0x3091, "we"},  {0x3092, "wo"},  {0x3093, "n"},
        {0x3094, "vu"},  {0x3095, "ka"},  {0x3096, "ke"},
        // Small vowels and the small wa: their vowel, appended.
        {0x3041, "a"},   {0x3043, "i"},   {0x3045, "u"},   {0x3047, "e"},   {0x3049, "o"},
        {0x308E, "wa"},
    };
    return table;
}

// Small ya, yu and yo: joined to the i-syllable before them.
const char* SmallY(wxUniChar::value_type c)
{
    switch (c) {
    case 0x3083: return "ya";
    case 0x3085: return "yu";
    case 0x3087: return "yo";
    default: return nullptr;
    }
}

bool IsVowel(wxUniChar::value_type c)
{
    return c == 'a' || c == 'i' || c == 'u' || c == 'e' || c == 'o';
}

// The romaji spellings learners type, each with its hiragana. Longest
// spellings are tried first.
const std::unordered_map<std::string, wxString>& Spellings()
{
    static const std::unordered_map<std::string, wxString> table = [] {
        std::unordered_map<std::string, wxString> spellings;
        const auto add = [&spellings](const char* romaji, const wchar_t* kana) { spellings[romaji] = kana; };
        const char* const vowels = "aiueo";
        // Rows of five syllables, a i u e o.
        const std::pair<const char*, const wchar_t*> rows[] = {
            {"", L"あいうえお"}, {"k", L"かきくけこ"}, {"g", L"がぎぐげご"}, {"s", L"さしすせそ"},
            {"z", L"ざじずぜぞ"}, {"t", L"たちつてと"}, {"d", L"だぢづでど"}, {"n", L"なにぬねの"},
            {"h", L"はひふへほ"}, {"b", L"ばびぶべぼ"}, {"p", L"ぱぴぷぺぽ"}, {"m", L"まみむめも"},
            {"r", L"らりるれろ"}, {"l", L"らりるれろ"},
        };
        for (const auto& [consonant, kana] : rows) {
            for (int v = 0; v < 5; ++v) {
                const wchar_t syllable[2] = {kana[v], 0};
                add((std::string(consonant) + vowels[v]).c_str(), syllable);
            }
        }
        // Digraphs: consonant + y + a/u/o, the i-syllable and a small ya/yu/yo.
        const std::pair<const char*, const wchar_t*> digraphs[] = {
            {"ky", L"き"}, {"gy", L"ぎ"}, {"sy", L"し"}, {"sh", L"し"}, {"zy", L"じ"}, {"jy", L"じ"},
            {"j", L"じ"},  {"ty", L"ち"}, {"ch", L"ち"}, {"cy", L"ち"}, {"dy", L"ぢ"}, {"ny", L"に"},
            {"hy", L"ひ"}, {"by", L"び"}, {"py", L"ぴ"}, {"my", L"み"}, {"ry", L"り"}, {"ly", L"り"},
        };
        const wchar_t* const smallY[] = {L"ゃ", L"ゅ", L"ょ"};
        const char* const yVowels[] = {"a", "u", "o"};
        for (const auto& [start, iSyllable] : digraphs) {
            for (int v = 0; v < 3; ++v)
                add((std::string(start) + yVowels[v]).c_str(), (wxString(iSyllable) + smallY[v]).wc_str());
        }
        const std::pair<const char*, const wchar_t*> others[] = {
            {"shi", L"し"}, {"chi", L"ち"}, {"tsu", L"つ"}, {"ji", L"じ"}, {"fu", L"ふ"}, {"dzu", L"づ"},
            {"she", L"しぇ"}, {"che", L"ちぇ"}, {"je", L"じぇ"}, {"jye", L"じぇ"},
            {"fa", L"ふぁ"}, {"fi", L"ふぃ"}, {"fe", L"ふぇ"}, {"fo", L"ふぉ"}, {"fyu", L"ふゅ"},
            {"tsa", L"つぁ"}, {"tsi", L"つぃ"}, {"tse", L"つぇ"}, {"tso", L"つぉ"},
            {"ya", L"や"}, {"yu", L"ゆ"}, {"yo", L"よ"}, {"ye", L"いぇ"},
            {"wa", L"わ"}, {"wi", L"うぃ"}, {"we", L"うぇ"}, {"wo", L"を"},
            {"va", L"ゔぁ"}, {"vi", L"ゔぃ"}, {"vu", L"ゔ"}, {"ve", L"ゔぇ"}, {"vo", L"ゔぉ"},
            {"n'", L"ん"}, {"nn", L"ん"}, {"-", L"ー"},
        };
        for (const auto& [romaji, kana] : others)
            add(romaji, kana);
        return spellings;
    }();
    return table;
}

// What an unfinished syllable at the end of the text is written as in the
// index's romaji, so that a prefix of it can be looked up.
wxString PendingAsHepburn(const wxString& pending)
{
    static const std::pair<const char*, const char*> spellings[] = {
        {"sy", "sh"}, {"ty", "ch"}, {"cy", "ch"}, {"zy", "j"}, {"jy", "j"}, {"dy", "j"}, {"c", "ch"},
        {"ts", "ts"}, {"l", "r"}, {"ly", "ry"},
    };
    for (const auto& [typed, hepburn] : spellings) {
        if (pending == typed)
            return hepburn;
    }
    return pending;
}

bool IsRomajiConsonant(wxUniChar::value_type c)
{
    return c >= 'a' && c <= 'z' && !IsVowel(c);
}

// Macron and circumflex vowels as the doubled vowels they stand for; the
// long o as "ou", its usual spelling in kana.
const char* LongVowel(wxUniChar::value_type c)
{
    switch (c) {
    case 0x0100: case 0x0101: case 0x00C2: case 0x00E2: return "aa";
    case 0x0112: case 0x0113: case 0x00CA: case 0x00EA: return "ee";
    case 0x012A: case 0x012B: case 0x00CE: case 0x00EE: return "ii";
    case 0x014C: case 0x014D: case 0x00D4: case 0x00F4: return "ou";
    case 0x016A: case 0x016B: case 0x00DB: case 0x00FB: return "uu";
    default: return nullptr;
    }
}

} // namespace

wxString FoldWidths(const wxString& text)
{
    // Plain ASCII is its own NFKC form: most glosses and romaji queries
    // need no copy into ICU's strings.
    if (std::all_of(text.begin(), text.end(), [](wxUniChar ch) { return ch.GetValue() < 0x80; }))
        return text;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
    if (U_FAILURE(status))
        return text;
    std::vector<UChar32> codePoints;
    codePoints.reserve(text.length());
    for (wxUniChar ch : text)
        codePoints.push_back(static_cast<UChar32>(ch.GetValue()));
    // Code units that are no characters become U+FFFD here.
    const icu::UnicodeString source
        = icu::UnicodeString::fromUTF32(codePoints.data(), static_cast<int32_t>(codePoints.size()));
    const icu::UnicodeString normalized = nfkc->normalize(source, status);
    if (U_FAILURE(status))
        return text;
    wxString folded;
    folded.reserve(static_cast<size_t>(normalized.length()));
    for (int32_t at = 0; at < normalized.length(); at = normalized.moveIndex32(at, 1))
        folded += wxUniChar(static_cast<wxUniChar::value_type>(normalized.char32At(at)));
    return folded;
}

wxString FoldKana(const wxString& text)
{
    const wxString widths = FoldWidths(text);
    wxString folded;
    folded.reserve(widths.length());
    for (wxUniChar ch : widths) {
        wxUniChar::value_type c = ch.GetValue();
        if (c >= 0x30A1 && c <= 0x30F6)
            c -= 0x60;
        if (c < 0x80)
            c = static_cast<wxUniChar::value_type>(std::tolower(static_cast<int>(c)));
        folded += wxUniChar(c);
    }
    return folded;
}

wxString KanaToPlainRomaji(const wxString& kana)
{
    std::string romaji;
    const auto endsWith = [&romaji](const char* tail) {
        const size_t length = std::strlen(tail);
        return romaji.size() >= length && romaji.compare(romaji.size() - length, length, tail) == 0;
    };
    bool doubleNext = false;
    for (wxUniChar ch : kana) {
        const wxUniChar::value_type c = ch.GetValue();
        if (c == smallTsu) {
            doubleNext = true;
            continue;
        }
        if (c == longVowelMark) {
            if (!romaji.empty() && IsVowel(static_cast<unsigned char>(romaji.back())))
                romaji += romaji.back();
            continue;
        }
        if (const char* y = SmallY(c)) {
            // きゃ kya, しゃ sha: an i-syllable before it gives up its i.
            if (endsWith("shi") || endsWith("chi") || endsWith("ji")) {
                romaji.pop_back();
                romaji += y + 1;
            } else if (!romaji.empty() && romaji.back() == 'i') {
                romaji.pop_back();
                romaji += y;
            } else {
                romaji += y;
            }
            continue;
        }
        const auto found = Syllables().find(c);
        if (found == Syllables().end())
            continue;
        const char* syllable = found->second;
        if (doubleNext && c != syllabicN && IsRomajiConsonant(static_cast<unsigned char>(syllable[0])))
            romaji += syllable[0];
        doubleNext = false;
        romaji += syllable;
    }
    return wxString::FromAscii(romaji.c_str());
}

namespace {

// Collapses every run of one letter to a single letter, in place.
void CollapseRuns(std::string& text)
{
    text.erase(std::unique(text.begin(), text.end()), text.end());
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

wxString LooseRomaji(const wxString& romaji)
{
    std::string letters;
    letters.reserve(romaji.length());
    for (wxUniChar ch : romaji) {
        wxUniChar::value_type c = ch.GetValue();
        if (const char* vowel = LongVowel(c)) {
            letters += vowel[0];
            continue;
        }
        if (c >= 'A' && c <= 'Z')
            c += 'a' - 'A';
        if (c >= 'a' && c <= 'z')
            letters += static_cast<char>(c);
    }
    // m before b and p is the syllabic n (shimbun, shinbun).
    for (size_t i = 0; i + 1 < letters.size(); ++i) {
        if (letters[i] == 'm' && (letters[i + 1] == 'b' || letters[i + 1] == 'p'))
            letters[i] = 'n';
    }
    ReplaceAll(letters, "tch", "ch");
    CollapseRuns(letters);
    ReplaceAll(letters, "ou", "o");
    ReplaceAll(letters, "ei", "e");
    CollapseRuns(letters);
    return wxString::FromAscii(letters.c_str());
}

wxString LooseReadingKey(const wxString& reading)
{
    return LooseRomaji(KanaToPlainRomaji(FoldKana(reading)));
}

RomajiQuery ParseRomaji(const wxString& query)
{
    RomajiQuery result;
    // Lower case, long vowels spelt out, blanks dropped.
    std::string typed;
    for (wxUniChar ch : query) {
        wxUniChar::value_type c = ch.GetValue();
        if (const char* vowels = LongVowel(c)) {
            typed += vowels;
            continue;
        }
        if (c >= 'A' && c <= 'Z')
            c += 'a' - 'A';
        // A blank parts syllables as an apostrophe does ("nihon e"), and
        // only one is kept.
        if (c == ' ') {
            if (!typed.empty() && typed.back() != ' ')
                typed += ' ';
            continue;
        }
        if ((c >= 'a' && c <= 'z') || c == '\'' || c == '-') {
            typed += static_cast<char>(c);
            continue;
        }
        return result; // not romaji
    }
    if (typed.empty() || typed.find_first_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos)
        return result;
    result.isRomaji = true;

    const auto& spellings = Spellings();
    wxString kana;
    size_t at = 0;
    std::string pending;
    while (at < typed.size()) {
        const char c = typed[at];
        const char next = at + 1 < typed.size() ? typed[at + 1] : '\0';
        // A doubled consonant, or the program's "t" before a consonant it
        // does not double, is the small tsu. Its romaji doubles the h
        // (っひ "hhi"): a "th" is English ("thank you"). Its "t" is taken
        // once the syllable after it is typed ("betdo"), so that English
        // typed so far ("watr") is not read as a beginning of わっら.
        const char afterNext = at + 2 < typed.size() ? typed[at + 2] : '\0';
        const bool programsSmallTsu = c == 't' && IsRomajiConsonant(static_cast<unsigned char>(next))
            && std::strchr("syh", next) == nullptr
            && (IsVowel(static_cast<unsigned char>(afterNext)) || afterNext == 'y');
        if (IsRomajiConsonant(static_cast<unsigned char>(c)) && c != 'n'
            && ((next == c) || (c == 't' && next == 'c') || programsSmallTsu)) {
            kana += wxUniChar(smallTsu);
            ++at;
            continue;
        }
        // n before a consonant (not y) or at the end, m before b, p and m.
        const bool nBeforeSyllable =
            next == 'n' && (IsVowel(static_cast<unsigned char>(afterNext)) || afterNext == 'y');
        if ((c == 'n' && IsRomajiConsonant(static_cast<unsigned char>(next)) && next != 'y'
             && (next != 'n' || nBeforeSyllable))
            || (c == 'm' && (next == 'b' || next == 'p' || next == 'm'))) {
            kana += wxUniChar(syllabicN);
            ++at;
            continue;
        }
        bool matched = false;
        for (size_t length = std::min<size_t>(4, typed.size() - at); length > 0; --length) {
            const auto found = spellings.find(typed.substr(at, length));
            if (found != spellings.end()) {
                kana += found->second;
                at += length;
                matched = true;
                break;
            }
        }
        if (matched)
            continue;
        if (c == 'n' && next == '\0') {
            // A final n is the syllabic n, and may yet become na, ni, ...
            kana += wxUniChar(syllabicN);
            pending = "n";
            ++at;
            continue;
        }
        if (c == 'n' && next == ' ') {
            kana += wxUniChar(syllabicN);
            ++at;
            continue;
        }
        if (c == '\'' || c == ' ') {
            ++at;
            continue;
        }
        pending = typed.substr(at);
        break;
    }
    result.kana = kana;
    result.complete = pending.empty() || pending == "n";
    // A final n is in the kana already.
    const wxString rest = pending == "n" ? wxString() : PendingAsHepburn(wxString(pending));
    result.looseKey = LooseRomaji(KanaToPlainRomaji(kana) + rest);
    return result;
}

namespace {

// The particle spelt with the kana a learner types for its sound.
wxUniChar::value_type ParticleOf(wxUniChar::value_type sounded)
{
    switch (sounded) {
    case 0x308F: return 0x306F; // わ: は
    case 0x3048: return 0x3078; // え: へ
    case 0x304A: return 0x3092; // お: を
    default: return 0;
    }
}

} // namespace

std::vector<wxString> ParticleSpellings(const wxString& kana)
{
    std::vector<size_t> places;
    for (size_t i = kana.length(); i > 1 && places.size() < maxParticlePlaces; --i) {
        if (ParticleOf(kana[i - 1].GetValue()) != 0)
            places.push_back(i - 1);
    }
    std::vector<wxString> spellings;
    // Every choice of particles at those places but none at all.
    for (unsigned choice = 1; choice < (1u << places.size()); ++choice) {
        wxString spelling = kana;
        for (size_t bit = 0; bit < places.size(); ++bit) {
            if (choice & (1u << bit))
                spelling[places[bit]] = wxUniChar(ParticleOf(kana[places[bit]].GetValue()));
        }
        spellings.push_back(spelling);
    }
    return spellings;
}

wxString WordBeforeParticle(const wxString& kana)
{
    if (kana.length() < minWordBeforeParticle + 1 || ParticleOf(kana.Last().GetValue()) == 0)
        return {};
    return kana.Left(kana.length() - 1);
}

std::vector<wxString> EnglishWords(const wxString& text)
{
    std::vector<wxString> words;
    wxString word;
    for (wxUniChar ch : text) {
        if (wxIsalnum(ch)) {
            word += ch;
        } else if (!word.empty()) {
            words.push_back(word.Lower());
            word.clear();
        }
    }
    if (!word.empty())
        words.push_back(word.Lower());
    return words;
}

namespace {

bool IsLeadingWord(const wxString& word)
{
    return word == "to" || word == "a" || word == "an" || word == "the";
}

// Splits a gloss into its leading labels and words (which come before the
// whole-gloss part) and the rest.
void SplitGloss(const wxString& gloss, std::wstring& leading, std::wstring& rest)
{
    const std::wstring text = gloss.ToStdWstring();
    size_t at = text.find_first_not_of(L' ');
    leading.clear();
    while (at < text.size() && (text[at] == L'(' || text[at] == L'{')) {
        const size_t close = text.find(text[at] == L'(' ? L')' : L'}', at);
        if (close == std::wstring::npos)
            break;
        leading.append(text, at, close + 1 - at).append(L" ");
        at = text.find_first_not_of(L' ', close + 1);
    }
    if (at < text.size()) {
        const size_t blank = text.find(L' ', at);
        if (blank != std::wstring::npos && IsLeadingWord(wxString(text.substr(at, blank - at)).Lower())) {
            leading.append(text, at, blank + 1 - at);
            at = blank + 1;
        }
    }
    rest = at < text.size() ? text.substr(at) : std::wstring();
}

} // namespace

wxString WholeGlossToken(const std::vector<wxString>& words)
{
    if (words.empty() || words.size() > maxWholeGlossWords)
        return {};
    wxString token;
    for (const wxString& word : words)
        token += "_" + word;
    return token;
}

wxString WithoutNotes(const wxString& text)
{
    wxString kept;
    int depth = 0;
    for (wxUniChar ch : text) {
        if (ch == '(') {
            ++depth;
            kept += ' ';
        } else if (ch == ')' && depth > 0) {
            --depth;
        } else if (depth == 0) {
            kept += ch;
        }
    }
    return kept;
}

wxString GlossIndexText(const wxString& gloss)
{
    const wxString text = FoldWidths(gloss);
    const std::vector<wxString> words = WholeGlossWords(text);
    const wxString whole = WholeGlossToken(words);
    return whole.empty() ? text : text + " " + whole;
}

std::vector<wxString> WholeGlossWords(const wxString& query)
{
    // "to drink" once its note in "to drink (water)" is set aside, and the
    // labels before it, nested ones too ("(polite (teineigo) language)");
    // the notes' words are searched as any other words of the gloss.
    std::wstring leading;
    std::wstring rest;
    SplitGloss(WithoutNotes(query), leading, rest);
    return EnglishWords(wxString(rest));
}

bool HasJapanese(const wxString& text)
{
    return std::any_of(text.begin(), text.end(), [](wxUniChar ch) { return ch.GetValue() >= 0x2E80; });
}

wxString CleanQuery(const wxString& query)
{
    wxString decoded;
    for (size_t i = 0; i < query.length(); ++i) {
        wxUniChar::value_type c = query[i].GetValue();
        // "&#333;" as the card page's romaji holds it.
        if (c == '&' && i + 2 < query.length() && query[i + 1] == '#') {
            size_t end = i + 2;
            unsigned long code = 0;
            while (end < query.length() && end < i + 10 && query[end] >= '0' && query[end] <= '9')
                code = code * 10 + (query[end++].GetValue() - '0');
            if (end > i + 2 && end < query.length() && query[end] == ';' && code > 0 && code <= 0x10FFFF) {
                c = static_cast<wxUniChar::value_type>(code);
                i = end;
            }
        }
        const bool isCharacter = c >= 0x20 && c != 0x7F && !(c >= 0xD800 && c <= 0xDFFF) && c <= 0x10FFFF
            && c != 0xFFFE && c != 0xFFFF;
        decoded += isCharacter ? wxUniChar(c) : wxUniChar(' ');
        if (decoded.length() >= maxQueryLength)
            break;
    }
    // Full-width letters and half-width kana as what they stand for before
    // any key is made of them; a few characters fold into several.
    wxString folded = FoldWidths(decoded);
    if (folded.length() > maxQueryLength)
        folded.Truncate(maxQueryLength);
    folded.Trim(true).Trim(false);
    return folded;
}

} // namespace search
