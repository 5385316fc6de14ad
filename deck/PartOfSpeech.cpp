// SPDX-License-Identifier: GPL-3.0-or-later
#include "deck/PartOfSpeech.h"

#include <wx/translation.h>

// Maps the part-of-speech labels a user can pick to the codes the decks are built from. One
// constant array holds the pairs; FillCategoryTable copies them into a hash table, and
// CategoryCodeFor looks a label up there. The table has to be filled before the first lookup, or
// every label gives the empty text. The array's length is fixed in the header: more rows than that
// don't compile, and fewer leave null pointers at the end, so the count changes together with the
// rows.
const PartOfSpeech partsOfSpeech[partOfSpeechCount] = {
    {"Noun or verb acting prenominally", "&adj-f;"},
    {"Adjective (keiyoushi)", "&adj-i;"},
    {"Adjectival nouns or quasi-adjectives (keiyodoshi)", "&adj-na;"},
    {"Nouns which may take the genitive case particle 'no'", "&adj-no;"},
    {"Pre-noun adjectival (rentaishi)", "&adj-pn;"},
    {"'taru' adjective", "&adj-t;"},
    {"Adverb taking the 'to' particle", "&adv-to;"},
    {"Adverb (fukushi)", "&adv;"},
    {"Auxiliary", "&aux;"},
    {"Auxiliary verb", "&aux-v;"},
    {"Auxiliary adjective", "&aux-adj;"},
    {"Conjunction", "&conj;"},
    {"Counter", "&ctr;"},
    {"Expressions (phrases, clauses, etc.)", "&exp;"},
    {"Interjection (kandoushi)", "&int;"},
    {"Noun (common) (futsuumeishi)", "&n;"},
    {"Adverbial noun (fukushitekimeishi)", "&n-adv;"},
    {"Noun, used as a suffix", "&n-suf;"},
    {"Noun, used as a prefix", "&n-pref;"},
    {"Noun (temporal) (jisoumeishi)", "&n-t;"},
    {"Numeric", "&num;"},
    {"Pronoun", "&pn;"},
    {"Prefix", "&pref;"},
    {"Particle", "&prt;"},
    {"Suffix", "&suf;"},
    {"Ichidan verb", "&v1;"},
    {"Nidan verb with 'u' ending (archaic)", "&v2a-s;"},
    {"Yondan verb with 'hu/fu' ending (archaic)", "&v4h;"},
    {"Yondan verb with 'ru' ending (archaic)", "&v4r;"},
    {"Godan verb (not completely classified)", "&v5;"},
    {"Godan verb - -aru special class", "&v5aru;"},
    {"Godan verb with 'bu' ending", "&v5b;"},
    {"Godan verb with 'gu' ending", "&v5g;"},
    {"Godan verb with 'ku' ending", "&v5k;"},
    {"Godan verb - Iku/Yuku special class", "&v5k-s;"},
    {"Godan verb with 'mu' ending", "&v5m;"},
    {"Godan verb with 'nu' ending", "&v5n;"},
    {"Godan verb with 'ru' ending", "&v5r;"},
    {"Godan verb with 'ru' ending (irregular verb)", "&v5r-i;"},
    {"Godan verb with 'su' ending", "&v5s;"},
    {"Godan verb with 'tsu' ending", "&v5t;"},
    {"Godan verb with 'u' ending", "&v5u;"},
    {"Godan verb with 'u' ending (special class)", "&v5u-s;"},
    {"Godan verb - Uru old class verb (old form of Eru)", "&v5uru;"},
    {"Godan verb with 'zu' ending", "&v5z;"},
    {"Ichidan verb - zuru verb (alternative form of -jiru verbs)", "&vz;"},
    {"Intransitive verb", "&vi;"},
    {"Kuru verb - special class", "&vk;"},
    {"Irregular nu verb", "&vn;"},
    {"Irregular ru verb, plain form ends with -ri", "&vr;"},
    {"Noun or participle which takes the aux. verb suru", "&vs;"},
    {"Suru verb - special class", "&vs-s;"},
    {"Suru verb - irregular", "&vs-i;"},
    {"Transitive verb", "&vt;"},
};

// Compared as text with the codes read from the database, so it has to be spelled exactly as in
// the common noun's row above.
const char* const commonNounCode = "&n;";

void FillCategoryTable(CategoryTable& table)
{
    table.reserve(partOfSpeechCount);
    // The choice shows the descriptions in the program's language (the
    // layout file's items are translated as they are loaded); the English
    // ones name the same codes.
    for (const PartOfSpeech& entry : partsOfSpeech) {
        table[entry.description] = entry.code;
        // Without a translation, wxGetTranslation gives the text back unchanged and this writes
        // the same pair again. If two descriptions were translated alike, they would share one key
        // and the later row's code would win.
        table[wxGetTranslation(entry.description)] = entry.code;
    }
}

wxString CategoryCodeFor(const CategoryTable& table, const wxString& label)
{
    // find(), not operator[]: a failed lookup must not grow the table.
    const auto found = table.find(label);
    return found == table.end() ? wxString() : found->second;
}
