// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/import/TagNotes.h"

#include <algorithm>
#include <unordered_map>

namespace dictimport {
namespace {

using NoteTable = std::unordered_map<std::string_view, TagNote>;

// Files a group of tags under one kind. The keys are views of string literals, which last as long
// as the program, while the texts are copied into the notes. Were a name listed twice, emplace
// would keep the first entry and drop the later one without a word.
void AddAll(NoteTable& table, NoteKind kind,
            std::initializer_list<std::pair<std::string_view, std::string_view>> notes)
{
    for (const auto& [name, text] : notes)
        table.emplace(name, TagNote{kind, std::string(text)});
}

// JMdict's descriptions. Made shorter: "uk" ("word usually written using
// kana alone"), "X" (its remark on educational software left out) and the
// "... term" of a few usage notes. "yoji" is spelt out.
const NoteTable& Notes()
{
    // Built on the first call and constant from then on. FindTagNote relies on this: the pointers
    // it returns lead into this table and stay good until the program ends.
    static const NoteTable table = [] {
        NoteTable notes;
        // Two names may share one text, as "form" and "litf" do. NotesPrefix compares texts, so a
        // sense that carries both shows the note once.
        AddAll(notes, NoteKind::usage,
               {{"X", "rude or X-rated term"}, {"abbr", "abbreviation"}, {"arch", "archaic"},
                {"char", "character"}, {"chn", "children's language"}, {"col", "colloquial"},
                {"company", "company name"}, {"creat", "creature"}, {"dated", "dated term"}, {"dei", "deity"},
                {"derog", "derogatory"}, {"doc", "document"}, {"euph", "euphemistic"}, {"ev", "event"},
                {"fam", "familiar language"}, {"fem", "female term or language"}, {"fict", "fiction"},
                {"form", "formal or literary term"}, {"given", "given name"}, {"group", "group"},
                {"hist", "historical term"}, {"hon", "honorific or respectful (sonkeigo) language"},
                {"hum", "humble (kenjougo) language"}, {"id", "idiomatic expression"},
                {"joc", "jocular, humorous term"}, {"leg", "legend"},
                // The older name of "form", still in EDICT files.
                {"litf", "formal or literary term"}, {"m-sl", "manga slang"},
                {"male", "male term or language"}, {"myth", "mythology"}, {"net-sl", "Internet slang"},
                {"obj", "object"}, {"obs", "obsolete term"}, {"obsc", "obscure term"},
                {"on-mim", "onomatopoeic or mimetic word"}, {"organization", "organization name"},
                {"oth", "other"}, {"person", "full name of a particular person"}, {"place", "place name"},
                {"poet", "poetical term"}, {"pol", "polite (teineigo) language"}, {"product", "product name"},
                {"proverb", "proverb"}, {"quote", "quotation"}, {"rare", "rare"}, {"relig", "religion"},
                {"sens", "sensitive"}, {"serv", "service"}, {"ship", "ship name"}, {"sl", "slang"},
                {"station", "railway station"}, {"surname", "family or surname"},
                {"uk", "usually written using kana alone"}, {"unclass", "unclassified name"},
                {"vulg", "vulgar expression or word"}, {"work", "name of a work of art, literature, music, etc."},
                {"yoji", "four-character compound (yojijukugo)"}});
        // Lookup is by exact spelling, so the capitals matter: "MA" and "Buddh" are found, "ma"
        // and "buddh" are not.
        AddAll(notes, NoteKind::field,
               {{"agric", "agriculture"}, {"anat", "anatomy"}, {"archeol", "archeology"},
                {"archit", "architecture"}, {"art", "art, aesthetics"}, {"astron", "astronomy"},
                {"audvid", "audiovisual"}, {"aviat", "aviation"}, {"baseb", "baseball"},
                {"biochem", "biochemistry"}, {"biol", "biology"}, {"bot", "botany"}, {"boxing", "boxing"},
                {"Buddh", "Buddhism"}, {"bus", "business"}, {"cards", "card games"}, {"chem", "chemistry"},
                {"chmyth", "Chinese mythology"}, {"Christn", "Christianity"}, {"civeng", "civil engineering"},
                {"cloth", "clothing"}, {"comp", "computing"}, {"cryst", "crystallography"},
                {"dent", "dentistry"}, {"ecol", "ecology"}, {"econ", "economics"},
                {"elec", "electricity, elec. eng."}, {"electr", "electronics"}, {"embryo", "embryology"},
                {"engr", "engineering"}, {"ent", "entomology"}, {"figskt", "figure skating"}, {"film", "film"},
                {"finc", "finance"}, {"fish", "fishing"}, {"food", "food, cooking"},
                {"gardn", "gardening, horticulture"}, {"genet", "genetics"}, {"geogr", "geography"},
                {"geol", "geology"}, {"geom", "geometry"}, {"go", "go (game)"}, {"golf", "golf"},
                {"gramm", "grammar"}, {"grmyth", "Greek mythology"}, {"hanaf", "hanafuda"},
                {"horse", "horse racing"}, {"internet", "Internet"}, {"jpmyth", "Japanese mythology"},
                {"kabuki", "kabuki"}, {"law", "law"}, {"ling", "linguistics"}, {"logic", "logic"},
                {"MA", "martial arts"}, {"mahj", "mahjong"}, {"manga", "manga"}, {"math", "mathematics"},
                {"mech", "mechanical engineering"}, {"med", "medicine"}, {"met", "meteorology"},
                {"mil", "military"}, {"min", "mineralogy"}, {"mining", "mining"}, {"motor", "motorsport"},
                {"music", "music"}, {"noh", "noh"}, {"ornith", "ornithology"}, {"paleo", "paleontology"},
                {"pathol", "pathology"}, {"pharm", "pharmacology"}, {"phil", "philosophy"},
                {"photo", "photography"}, {"physics", "physics"}, {"physiol", "physiology"},
                {"politics", "politics"}, {"print", "printing"}, {"prowres", "professional wrestling"},
                {"psy", "psychiatry"}, {"psyanal", "psychoanalysis"}, {"psych", "psychology"},
                {"rail", "railway"}, {"rommyth", "Roman mythology"}, {"Shinto", "Shinto"}, {"shogi", "shogi"},
                {"ski", "skiing"}, {"sports", "sports"}, {"stat", "statistics"}, {"stockm", "stock market"},
                {"sumo", "sumo"}, {"surg", "surgery"}, {"telec", "telecommunications"},
                {"tradem", "trademark"}, {"tv", "television"}, {"vet", "veterinary terms"},
                {"vidg", "video games"}, {"zool", "zoology"}});
        // The kind given here also decides the spelling accepted: FindTagNote takes these names
        // with a trailing colon as well, and refuses the colon for the two groups above.
        AddAll(notes, NoteKind::dialect,
               {{"bra", "Brazilian"}, {"hob", "Hokkaido-ben"}, {"ksb", "Kansai-ben"}, {"ktb", "Kantou-ben"},
                {"kyb", "Kyoto-ben"}, {"kyu", "Kyuushuu-ben"}, {"nab", "Nagano-ben"}, {"osb", "Osaka-ben"},
                {"rkb", "Ryuukyuu-ben"}, {"thb", "Touhoku-ben"}, {"tsb", "Tosa-ben"},
                {"tsug", "Tsugaru-ben"}});
        return notes;
    }();
    return table;
}

} // namespace

// Tries the name as it stands, then as a dialect with its colon removed. The result points into
// the shared table: the caller must not free it, and must check for null, which is the answer for
// an unknown tag.
const TagNote* FindTagNote(std::string_view name)
{
    const auto found = Notes().find(name);
    if (found != Notes().end())
        return &found->second;
    // EDICT writes dialects with a colon ("ksb:"); JMdict without.
    if (name.size() > 1 && name.back() == ':') {
        // "ksb:" has four characters, so the first three, "ksb", are looked up. The size check
        // above keeps a lone ":" from becoming a search for an empty name.
        const auto dialect = Notes().find(name.substr(0, name.size() - 1));
        // The kind is checked because the colon form belongs to dialects alone: "comp:" finds the
        // field note "comp" here, but the function still returns null.
        if (dialect != Notes().end() && dialect->second.kind == NoteKind::dialect)
            return &dialect->second;
    }
    return nullptr;
}

// Takes the notes by value because it sorts them; the caller's order is untouched. The kinds come
// out in the order NoteKind declares them, so reordering that enum changes what the learner sees.
std::string NotesPrefix(std::vector<TagNote> notes)
{
    // A stable sort keeps the source's order within one kind. Notes for "ksb", "uk", "abbr" become
    // "uk", "abbr", "ksb", giving "(usually written using kana alone; abbreviation; Kansai-ben) ".
    std::stable_sort(notes.begin(), notes.end(),
                     [](const TagNote& a, const TagNote& b) { return a.kind < b.kind; });
    // Holds views into the strings of notes, so notes must not be sorted or changed again while
    // the loop runs.
    std::vector<std::string_view> shown;
    std::string prefix;
    for (const TagNote& note : notes) {
        if (std::find(shown.begin(), shown.end(), note.text) != shown.end())
            continue;
        // An empty shown marks the first note, which opens the bracket; each later one is joined
        // with a semicolon.
        prefix += (shown.empty() ? "(" : "; ") + note.text;
        shown.push_back(note.text);
    }
    // The closing space lets the gloss follow directly. With no notes the prefix stays empty, so
    // no "() " appears in front of the gloss.
    return prefix.empty() ? prefix : prefix + ") ";
}

} // namespace dictimport
