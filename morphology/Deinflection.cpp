// SPDX-License-Identifier: GPL-3.0-or-later
#include "morphology/Deinflection.h"

#include <deque>
#include <set>
#include <utility>

namespace morphology {

namespace {

// What a word (or what is left of it after some steps) may be: the typed
// word is anything; each rule asks for some of these and leads to one.
enum Shape : unsigned {
    typed = 1u << 0,
    ichidanShape = 1u << 1,
    godanShape = 1u << 2,
    godanIkuShape = 1u << 3,
    kuruShape = 1u << 4,
    suruShape = 1u << 5,
    suruNounShape = 1u << 6,
    adjectiveShape = 1u << 7, // also what ends in ない and たい
    politeShape = 1u << 8,    // ends in ます
    teShape = 1u << 9,        // ends in て or で
    pastShape = 1u << 10,     // ends in た or だ
};

constexpr unsigned dictionaryShapes =
    ichidanShape | godanShape | godanIkuShape | kuruShape | suruShape | suruNounShape | adjectiveShape;

struct Rule {
    wxString from;     // the ending taken away
    wxString to;       // the ending put in its place
    unsigned accepts;  // the shapes the word must have
    Shape leadsTo;
    const char* step;
};

// ---- The data: endings of each kind of word ---------------------------

// A godan verb's row: the dictionary ending, the i, a, e and o stems'
// kana, and the past and te endings.
struct GodanRow {
    const wchar_t* u;
    const wchar_t* i;
    const wchar_t* a;
    const wchar_t* e;
    const wchar_t* o;
    const wchar_t* past;
    const wchar_t* te;
};
const GodanRow godanRows[] = {
    {L"う", L"い", L"わ", L"え", L"お", L"った", L"って"}, {L"く", L"き", L"か", L"け", L"こ", L"いた", L"いて"},
    {L"ぐ", L"ぎ", L"が", L"げ", L"ご", L"いだ", L"いで"}, {L"す", L"し", L"さ", L"せ", L"そ", L"した", L"して"},
    {L"つ", L"ち", L"た", L"て", L"と", L"った", L"って"}, {L"ぬ", L"に", L"な", L"ね", L"の", L"んだ", L"んで"},
    {L"ぶ", L"び", L"ば", L"べ", L"ぼ", L"んだ", L"んで"}, {L"む", L"み", L"ま", L"め", L"も", L"んだ", L"んで"},
    {L"る", L"り", L"ら", L"れ", L"ろ", L"った", L"って"},
};

enum class Stem { i, a, e, o };
// What follows a stem: the ending after the stem's kana, the shapes the
// whole word must have, the shape it leads to (before the stem is undone),
// and the step's name.
struct StemEnding {
    Stem stem;
    const wchar_t* ending;
    unsigned accepts;
    const char* step;
};
const StemEnding godanEndings[] = {
    {Stem::i, L"ます", typed | politeShape, "polite"},
    {Stem::i, L"たい", typed | adjectiveShape, "want to"},
    {Stem::i, L"なさい", typed, "do (request)"},
    {Stem::i, L"ながら", typed, "while"},
    {Stem::a, L"ない", typed | adjectiveShape, "negative"},
    {Stem::a, L"ず", typed, "negative (written)"},
    {Stem::a, L"れる", typed | ichidanShape, "passive"},
    {Stem::a, L"せる", typed | ichidanShape, "causative"},
    {Stem::e, L"る", typed | ichidanShape, "potential"},
    {Stem::e, L"ば", typed, "if"},
    {Stem::e, L"", typed, "imperative"},
    {Stem::o, L"う", typed, "volitional"},
};

// The endings of an ichidan verb after its stem (食べ), and of the two
// irregular verbs after each of their stems.
struct Ending {
    const wchar_t* ending;
    unsigned accepts;
    const char* step;
};
const Ending ichidanEndings[] = {
    {L"ます", typed | politeShape, "polite"}, {L"たい", typed | adjectiveShape, "want to"},
    {L"ない", typed | adjectiveShape, "negative"}, {L"ず", typed, "negative (written)"},
    {L"た", typed | pastShape, "past"}, {L"て", typed | teShape, "te form"},
    {L"られる", typed | ichidanShape, "passive or potential"}, {L"れる", typed | ichidanShape, "potential"},
    {L"させる", typed | ichidanShape, "causative"}, {L"れば", typed, "if"},
    {L"ろ", typed, "imperative"}, {L"よう", typed, "volitional"},
    {L"なさい", typed, "do (request)"}, {L"ながら", typed, "while"},
};

// する and 来る: each stem with the endings it takes.
struct IrregularForm {
    const wchar_t* form; // the stem and ending, as the verb's end
    unsigned accepts;
    const char* step;
};
const IrregularForm suruForms[] = {
    {L"します", typed | politeShape, "polite"}, {L"したい", typed | adjectiveShape, "want to"},
    {L"しない", typed | adjectiveShape, "negative"}, {L"した", typed | pastShape, "past"},
    {L"して", typed | teShape, "te form"}, {L"される", typed | ichidanShape, "passive"},
    {L"させる", typed | ichidanShape, "causative"}, {L"できる", typed | ichidanShape, "potential"},
    {L"すれば", typed, "if"}, {L"しろ", typed, "imperative"}, {L"しよう", typed, "volitional"},
    {L"せず", typed, "negative (written)"}, {L"しながら", typed, "while"},
};
// 来る's forms, in kana (き, こ, く) and after the kanji 来 (read alike).
const IrregularForm kuruForms[] = {
    {L"きます", typed | politeShape, "polite"}, {L"きたい", typed | adjectiveShape, "want to"},
    {L"こない", typed | adjectiveShape, "negative"}, {L"きた", typed | pastShape, "past"},
    {L"きて", typed | teShape, "te form"}, {L"こられる", typed | ichidanShape, "passive or potential"},
    {L"こさせる", typed | ichidanShape, "causative"}, {L"くれば", typed, "if"},
    {L"こい", typed, "imperative"}, {L"こよう", typed, "volitional"},
};

// Endings that lead to another conjugated form: the polite endings to
// ます, the helpers after the te form to it, たら to た; and the endings of
// an i-adjective (also of what ends in ない and たい).
const Rule chainRules[] = {
    {L"ました", L"ます", typed, politeShape, "past"},
    {L"ません", L"ます", typed, politeShape, "negative"},
    {L"ませんでした", L"ます", typed, politeShape, "past negative"},
    {L"ましょう", L"ます", typed, politeShape, "volitional"},
    {L"まして", L"ます", typed, politeShape, "te form"},
    {L"ている", L"て", typed | ichidanShape, teShape, "ongoing"},
    {L"でいる", L"で", typed | ichidanShape, teShape, "ongoing"},
    {L"てる", L"て", typed | ichidanShape, teShape, "ongoing (spoken)"},
    {L"でる", L"で", typed | ichidanShape, teShape, "ongoing (spoken)"},
    {L"てしまう", L"て", typed | godanShape, teShape, "completely"},
    {L"でしまう", L"で", typed | godanShape, teShape, "completely"},
    {L"ちゃう", L"て", typed | godanShape, teShape, "completely (spoken)"},
    {L"じゃう", L"で", typed | godanShape, teShape, "completely (spoken)"},
    {L"てください", L"て", typed, teShape, "please"},
    {L"でください", L"で", typed, teShape, "please"},
    {L"たら", L"た", typed, pastShape, "if (when)"},
    {L"だら", L"だ", typed, pastShape, "if (when)"},
    {L"たり", L"た", typed, pastShape, "and so on"},
    {L"だり", L"だ", typed, pastShape, "and so on"},
    {L"です", L"", typed, adjectiveShape, "polite"},
    {L"かった", L"い", typed | adjectiveShape, adjectiveShape, "past"},
    {L"くない", L"い", typed | adjectiveShape, adjectiveShape, "negative"},
    {L"くなかった", L"い", typed, adjectiveShape, "past negative"},
    {L"くて", L"い", typed | adjectiveShape, adjectiveShape, "te form"},
    {L"ければ", L"い", typed | adjectiveShape, adjectiveShape, "if"},
    {L"かったら", L"い", typed, adjectiveShape, "if (when)"},
    {L"かろう", L"い", typed, adjectiveShape, "volitional"},
    {L"く", L"い", typed, adjectiveShape, "adverb"},
    {L"さ", L"い", typed, adjectiveShape, "noun (-ness)"},
    {L"そう", L"い", typed, adjectiveShape, "looks"},
};

// ---- The rules made from the data --------------------------------------

const wchar_t* StemKana(const GodanRow& row, Stem stem)
{
    switch (stem) {
    case Stem::i: return row.i;
    case Stem::a: return row.a;
    case Stem::e: return row.e;
    case Stem::o: return row.o;
    }
    return row.i;
}

std::vector<Rule> MakeRules()
{
    std::vector<Rule> rules(std::begin(chainRules), std::end(chainRules));
    for (const GodanRow& row : godanRows) {
        for (const StemEnding& ending : godanEndings)
            rules.push_back({wxString(StemKana(row, ending.stem)) + ending.ending, row.u, ending.accepts,
                             godanShape, ending.step});
        rules.push_back({row.past, row.u, typed | pastShape, godanShape, "past"});
        rules.push_back({row.te, row.u, typed | teShape, godanShape, "te form"});
    }
    // 行く: 行った, 行って.
    rules.push_back({L"った", L"く", typed | pastShape, godanIkuShape, "past"});
    rules.push_back({L"って", L"く", typed | teShape, godanIkuShape, "te form"});
    for (const Ending& ending : ichidanEndings)
        rules.push_back({ending.ending, L"る", ending.accepts, ichidanShape, ending.step});
    for (const IrregularForm& form : suruForms) {
        rules.push_back({form.form, L"する", form.accepts, suruShape, form.step});
        // 勉強した: the noun 勉強, which the dictionary marks as taking する.
        rules.push_back({form.form, L"", form.accepts, suruNounShape, form.step});
    }
    rules.push_back({L"する", L"", typed, suruNounShape, "verb"});
    for (const IrregularForm& form : kuruForms) {
        const wxString kana(form.form);
        rules.push_back({kana, L"くる", form.accepts, kuruShape, form.step});
        rules.push_back({L"来" + kana.Mid(1), L"来る", form.accepts, kuruShape, form.step});
    }
    return rules;
}

const std::vector<Rule>& Rules()
{
    static const std::vector<Rule> rules = MakeRules();
    return rules;
}

WordKind KindOf(Shape shape)
{
    switch (shape) {
    case ichidanShape: return WordKind::ichidan;
    case godanShape: return WordKind::godan;
    case godanIkuShape: return WordKind::godanIku;
    case kuruShape: return WordKind::kuru;
    case suruShape: return WordKind::suru;
    case suruNounShape: return WordKind::suruNoun;
    default: return WordKind::adjective;
    }
}

// Enough for the longest chain the table has (読んでいませんでした: past
// negative, polite, ongoing, te form).
constexpr size_t maxSteps = 5;

struct State {
    wxString word;
    Shape shape;
    std::vector<wxString> steps;
};

} // namespace

std::vector<Deinflected> Deinflect(const wxString& word)
{
    std::vector<Deinflected> found;
    std::set<std::pair<wxString, unsigned>> seen{{word, typed}};
    // Breadth first, so that each form comes with its fewest steps.
    std::deque<State> open{{word, typed, {}}};
    while (!open.empty()) {
        State state = std::move(open.front());
        open.pop_front();
        if (state.steps.size() >= maxSteps)
            continue;
        for (const Rule& rule : Rules()) {
            if ((rule.accepts & state.shape) == 0 || !state.word.EndsWith(rule.from))
                continue;
            // Something of the word must be left: the stem, or the noun of a する verb.
            const wxString stem = state.word.Left(state.word.length() - rule.from.length());
            if (stem.empty() && (rule.to.empty() || rule.leadsTo == suruNounShape))
                continue;
            State next{stem + rule.to, rule.leadsTo, state.steps};
            next.steps.insert(next.steps.begin(), rule.step);
            if (next.word.empty() || !seen.insert({next.word, next.shape}).second)
                continue;
            if ((next.shape & dictionaryShapes) != 0 && next.word != word)
                found.push_back({next.word, KindOf(next.shape), next.steps});
            open.push_back(std::move(next));
        }
    }
    return found;
}

std::vector<wxString> DictionaryCodes(WordKind kind, const wxString& dictionaryForm)
{
    switch (kind) {
    case WordKind::ichidan: return {"&v1;", "&v1-s;"};
    case WordKind::godanIku: return {"&v5k-s;"};
    case WordKind::kuru: return {"&vk;"};
    case WordKind::suru: return {"&vs-i;", "&vs-s;"};
    case WordKind::suruNoun: return {"&vs;"};
    case WordKind::adjective: return {"&adj-i;", "&adj-ix;"};
    case WordKind::godan: break;
    }
    static const std::pair<const wchar_t*, std::vector<wxString>> godanCodes[] = {
        {L"う", {"&v5u;", "&v5u-s;"}}, {L"く", {"&v5k;", "&v5k-s;"}}, {L"ぐ", {"&v5g;"}},
        {L"す", {"&v5s;"}},            {L"つ", {"&v5t;"}},            {L"ぬ", {"&v5n;"}},
        {L"ぶ", {"&v5b;"}},            {L"む", {"&v5m;"}},            {L"る", {"&v5r;", "&v5r-i;", "&v5aru;"}},
    };
    for (const auto& [ending, codes] : godanCodes)
        if (dictionaryForm.EndsWith(ending))
            return codes;
    return {};
}

} // namespace morphology
