// SPDX-License-Identifier: GPL-3.0-or-later
// EDICT: one headword a line, "KANJI [KANA] /gloss/gloss/.../", or
// "KANA /gloss/.../" for words written in kana only, EUC-JP encoded.
// EDICT2 lines (several forms split by ';', an "/EntL1234567X/" entry
// number) are read too.
#pragma once

#include "tools/import/DictionaryWord.h"
#include "tools/import/InputFile.h"

#include <iconv.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace dictimport {

struct EdictLine {
    std::vector<std::string> writtenForms;
    std::vector<std::string> readings;
    std::vector<std::string> glosses;
    std::vector<std::string> codes;
    long long entryNumber = 0;  // 0 when the line has none
    // The "(P)" of the line: the word is common. EDICT2 marks forms and
    // readings one by one ("かな(P)"); those are listed here.
    bool common = false;
    std::vector<std::string> commonForms;
    std::vector<std::string> commonReadings;
};

// What one word may hold, far above any real entry: a line or a word past
// them is refused (and would cost time growing with the square of its size).
constexpr std::size_t maxFormsPerWord = 1000;     // written forms, and readings
constexpr std::size_t maxGlossesPerWord = 1000;
constexpr std::size_t maxGlossBytes = 64 * 1024;

// Parses one line, already in UTF-8. On failure returns nothing and says
// why in `error`.
std::optional<EdictLine> ParseEdictLine(std::string_view line, std::string& error);

// Takes the tags off the front of one gloss field: part-of-speech names are
// appended to `codes` as "&name;", "(P)" sets `common`, sense numbers and
// headword notes are dropped, usage, field and dialect tags become a note in
// front of the gloss ("(archaic) ..."). Returns the gloss, empty when
// nothing of it is left.
std::string CleanGloss(std::string_view field, std::vector<std::string>& codes, bool& common);

// The first line of an EDICT file is a pseudo-entry with the file's notes.
bool IsEdictHeader(std::string_view line);

// The encodings an EDICT file comes in: EUC-JP (Debian's edict), UTF-8,
// and Shift-JIS (read as Windows' CP932, which keeps '\\' and '~' ASCII).
enum class EdictEncoding { notEdict, eucJp, utf8, shiftJis };
// "EUC-JP", "UTF-8", "Shift-JIS", for messages.
const char* EncodingName(EdictEncoding encoding);

// Text in the encoding of EDICT, to UTF-8. Lines are converted one at a
// time, so that one bad byte costs one line.
class EdictDecoder {
public:
    explicit EdictDecoder(EdictEncoding encoding);
    bool Decode(std::string_view in, std::string& out);

private:
    struct IconvCloser {
        void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
    };
    bool utf8;
    std::unique_ptr<void, IconvCloser> converter;
};

// Whether the start of a file's content is EDICT, and in which encoding:
// the one in which the most lines of the start decode (a UTF-8 byte-order
// mark says UTF-8; text in ASCII only is read as EUC-JP).
EdictEncoding DetectEdict(std::string_view start);

// A file in which more than this share of the lines cannot be decoded is
// in another encoding, or damaged: it is refused as a whole.
constexpr double undecodableShareRefused = 0.1;

// Reads the whole file into the sink. Lines with the same glosses that
// share a written form or a reading become one word with all their written
// forms and readings, the common ones first; the words go to the sink once
// the whole file is read, numbered in the order of their first line.
// Throws ImportError, before any word reaches the sink, when more than
// `undecodableShareRefused` of the lines cannot be decoded.
ReadSummary ReadEdict(InputFile& input, EdictEncoding encoding, WordSink& sink,
                      const ReaderEvents& events);

} // namespace dictimport
