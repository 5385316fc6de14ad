// SPDX-License-Identifier: GPL-3.0-or-later
// KANJIDIC2 (kanjidic2.xml, plain or gzip-compressed, as Debian's
// kanjidic-xml installs it): what the importer takes of each kanji, for the
// frequency rank and for the kanji tables (tools/import/KanjiTables.h).
#pragma once

#include <string>
#include <vector>

namespace dictimport {

struct KanjiEntry {
    char32_t literal = 0;
    // 1 to 6 the school year it is taught in, 8 the rest of the jouyou
    // kanji, 9 and 10 jinmeiyou; 0 for none.
    int grade = 0;
    // Its rank among the 2,500 commonest kanji of newspaper text; 0 for none.
    int frequency = 0;
    // The former four-level JLPT: 4 the easiest, 1 the hardest; 0 for none.
    int jlpt = 0;
    // The accepted stroke count (the first of the file's; the others are
    // common miscounts); 0 for none.
    int strokes = 0;
    // The classical (Kangxi) radical's number, 1 to 214; 0 for none.
    int radical = 0;
    // The English meanings (those without m_lang), and the Japanese
    // readings as the file writes them: on in katakana, kun in hiragana
    // with the okurigana after "." and "-" for a prefix or suffix.
    std::vector<std::string> meanings;
    std::vector<std::string> onReadings;
    std::vector<std::string> kunReadings;
};

// Every <character> of the file in file order. Throws ImportError for a file
// that cannot be opened or is not well-formed XML (a truncated one too).
std::vector<KanjiEntry> ReadKanjidic(const std::string& path);

} // namespace dictimport
