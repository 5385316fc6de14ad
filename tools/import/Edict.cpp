#include "tools/import/Edict.h"

#include "tools/import/EdictTags.h"
#include "tools/import/Utf8.h"

#include <algorithm>
#include <cerrno>
#include <unordered_map>

namespace dictimport {
namespace {

constexpr std::string_view headerHeadword = "\xE3\x80\x80\xEF\xBC\x9F\xEF\xBC\x9F\xEF\xBC\x9F /";  // "　？？？ /"
constexpr std::uint64_t progressEveryWords = 512;

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

void AddOnce(std::vector<std::string>& list, std::string item)
{
    if (std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(std::move(item));
}

// "漢字;感じ(iK)" or "かな(P);カナ(カナ語)": the forms of an EDICT2 head,
// without the notes and restrictions in parentheses after each.
std::vector<std::string> SplitForms(std::string_view text)
{
    std::vector<std::string> forms;
    std::string current;
    int depth = 0;
    auto finish = [&] {
        const std::string_view form = Trim(current);
        if (!form.empty())
            AddOnce(forms, std::string(form));
        current.clear();
    };
    for (const char c : text) {
        if (c == '(')
            ++depth;
        else if (c == ')' && depth > 0)
            --depth;
        else if (c == ';' && depth == 0)
            finish();
        else if (depth == 0)
            current += c;
    }
    finish();
    return forms;
}

// "EntL1234567" or "EntL1234567X": the JMdict entry the line came from.
long long EntryNumber(std::string_view field)
{
    if (field.substr(0, 4) != "EntL")
        return 0;
    field.remove_prefix(4);
    if (!field.empty() && field.back() == 'X')
        field.remove_suffix(1);
    if (field.empty() || field.size() > 12 ||
        !std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return std::stoll(std::string(field));
}

std::vector<std::string_view> SplitOn(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        text.remove_prefix(at + 1);
    }
}

// One "(a,b)" group at the front of a gloss. Returns false when any name in
// it is not a tag: then the parentheses belong to the gloss text.
bool TakeTagGroup(std::string_view inner, std::vector<std::string>& codes, std::string& qualifiers)
{
    const std::vector<std::string_view> names = SplitOn(inner, ',');
    if (!std::all_of(names.begin(), names.end(),
                     [](std::string_view name) { return ClassifyTag(Trim(name)) != TagKind::notATag; }))
        return false;
    std::string kept;
    for (const std::string_view raw : names) {
        const std::string_view name = Trim(raw);
        const TagKind kind = ClassifyTag(name);
        if (kind == TagKind::partOfSpeech)
            AddOnce(codes, "&" + std::string(name) + ";");
        else if (kind == TagKind::qualifier)
            kept += (kept.empty() ? "" : ",") + std::string(name);
    }
    if (!kept.empty())
        qualifiers += "(" + kept + ") ";
    return true;
}

// Lines of one word share their readings and glosses; EDICT2 lines say
// outright which entry they belong to.
std::string GroupKey(const EdictLine& line)
{
    if (line.entryNumber != 0)
        return "#" + std::to_string(line.entryNumber);
    std::string key;
    for (const std::string& reading : line.readings)
        key += reading + '\x1e';
    key += '\x1d';
    for (const std::string& gloss : line.glosses)
        key += gloss + '\x1f';
    return key;
}

struct WordGroup {
    long long id;
    std::vector<std::string> writtenForms;
    std::vector<std::string> codes;
};

// Turns lines into words: the first line of a word adds it, later lines of
// the same word add what they bring to it.
class WordGrouper {
public:
    explicit WordGrouper(WordSink& sink) : sink(sink) { groups.reserve(expectedWords); }

    enum class Outcome { newWord, joined, idTaken };
    // `id` is set to the word's id in every case.
    Outcome Add(EdictLine& line, long long& id);
    bool IdsAreEntryNumbers() const { return nextId == 1; }

private:
    // About the number of words in the full EDICT; saves rehashing.
    static constexpr std::size_t expectedWords = 300000;
    void Join(WordGroup& group, const EdictLine& line);

    WordSink& sink;
    std::unordered_map<std::string, WordGroup> groups;
    long long nextId = 1;
};

WordGrouper::Outcome WordGrouper::Add(EdictLine& line, long long& id)
{
    const auto [found, isNew] = groups.try_emplace(GroupKey(line));
    WordGroup& group = found->second;
    if (!isNew) {
        id = group.id;
        Join(group, line);
        return Outcome::joined;
    }
    id = line.entryNumber != 0 ? line.entryNumber : nextId;
    // The group keeps its own forms and codes, to tell what later lines add.
    WordGroup newGroup{id, line.writtenForms, line.codes};
    DictionaryWord word;
    word.id = id;
    word.writtenForms = std::move(line.writtenForms);
    word.readings = std::move(line.readings);
    word.glosses = std::move(line.glosses);
    word.codes = std::move(line.codes);
    if (!sink.AddWord(std::move(word))) {
        groups.erase(found);
        return Outcome::idTaken;
    }
    if (line.entryNumber == 0)
        ++nextId;
    group = std::move(newGroup);
    return Outcome::newWord;
}

void WordGrouper::Join(WordGroup& group, const EdictLine& line)
{
    for (const std::string& form : line.writtenForms)
        if (std::find(group.writtenForms.begin(), group.writtenForms.end(), form) == group.writtenForms.end()) {
            group.writtenForms.push_back(form);
            sink.AddWrittenForm(group.id, form);
        }
    for (const std::string& code : line.codes)
        if (std::find(group.codes.begin(), group.codes.end(), code) == group.codes.end()) {
            group.codes.push_back(code);
            sink.AddCode(group.id, code);
        }
}

// "WORD /..." or "WORD [READING] /...": enough to tell EDICT from other
// text, even when the line itself turns out to be bad.
bool HasEdictShape(std::string_view text)
{
    const std::size_t space = text.find(' ');
    if (space == 0 || space == std::string_view::npos)
        return false;
    std::string_view rest = text.substr(space + 1);
    if (!rest.empty() && rest.front() == '[') {
        const std::size_t close = rest.find("] ");
        if (close == std::string_view::npos)
            return false;
        rest.remove_prefix(close + 2);
    }
    return !rest.empty() && rest.front() == '/';
}

} // namespace

std::string CleanGloss(std::string_view field, std::vector<std::string>& codes)
{
    std::string qualifiers;
    std::string_view rest = Trim(field);
    while (!rest.empty() && rest.front() == '(') {
        const std::size_t close = rest.find(')');
        if (close == std::string_view::npos || !TakeTagGroup(rest.substr(1, close - 1), codes, qualifiers))
            break;
        rest = Trim(rest.substr(close + 1));
    }
    if (rest.empty())
        return {};
    return qualifiers + std::string(rest);
}

std::optional<EdictLine> ParseEdictLine(std::string_view text, std::string& error)
{
    const std::size_t space = text.find(' ');
    if (text.empty() || space == 0 || space == std::string_view::npos) {
        error = "not an EDICT line (expected \"WORD [READING] /gloss/\")";
        return std::nullopt;
    }
    EdictLine line;
    const std::string_view head = text.substr(0, space);
    std::string_view rest = text.substr(space + 1);
    std::string_view readingText;
    const bool hasReading = !rest.empty() && rest.front() == '[';
    if (hasReading) {
        const std::size_t close = rest.find(']');
        if (close == std::string_view::npos || rest.substr(close + 1, 1) != " ") {
            error = "the reading in [...] is not closed by \"] \"";
            return std::nullopt;
        }
        readingText = rest.substr(1, close - 1);
        rest.remove_prefix(close + 2);
    }
    if (rest.empty() || rest.front() != '/') {
        error = "the glosses do not start with '/'";
        return std::nullopt;
    }
    if (rest == "/") {
        error = "no gloss";
        return std::nullopt;
    }
    if (rest.back() != '/') {
        error = "the line does not end with '/' (cut short?)";
        return std::nullopt;
    }
    for (const std::string_view field : SplitOn(rest.substr(1, rest.size() - 2), '/')) {
        if (const long long number = EntryNumber(field)) {
            line.entryNumber = number;
            continue;
        }
        std::string gloss = CleanGloss(field, line.codes);
        if (!gloss.empty())
            line.glosses.push_back(std::move(gloss));
    }
    line.writtenForms = SplitForms(head);
    line.readings = hasReading ? SplitForms(readingText) : std::move(line.writtenForms);
    if (!hasReading)
        line.writtenForms.clear();
    if (line.readings.empty()) {
        error = "empty reading";
        return std::nullopt;
    }
    if (line.glosses.empty()) {
        error = "no gloss";
        return std::nullopt;
    }
    return line;
}

bool IsEdictHeader(std::string_view line)
{
    return line.substr(0, headerHeadword.size()) == headerHeadword;
}

EdictDecoder::EdictDecoder(bool isUtf8) : utf8(isUtf8)
{
    if (utf8)
        return;
    const iconv_t cd = iconv_open("UTF-8", "EUC-JP");
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw ImportError("this system's iconv cannot convert from EUC-JP");
    converter.reset(cd);
}

bool EdictDecoder::Decode(std::string_view in, std::string& out)
{
    if (utf8) {
        out.assign(in);
        return IsValidUtf8(in);
    }
    // EUC-JP takes one to three bytes for what UTF-8 writes in one to three.
    out.resize(in.size() * 2 + 16);
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    const auto cd = static_cast<iconv_t>(converter.get());
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const std::size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    out.resize(out.size() - outLeft);
    return rc != static_cast<std::size_t>(-1) && inLeft == 0;
}

EdictEncoding DetectEdict(std::string_view start)
{
    std::string_view first = start.substr(0, start.find('\n'));
    if (!first.empty() && first.back() == '\r')
        first.remove_suffix(1);
    const bool utf8 = HasNonAscii(first) && IsValidUtf8(first);
    std::string text;
    try {
        if (!EdictDecoder(utf8).Decode(first, text))
            return EdictEncoding::notEdict;
    } catch (const ImportError&) {
        return EdictEncoding::notEdict;
    }
    if (!HasEdictShape(text))
        return EdictEncoding::notEdict;
    return utf8 ? EdictEncoding::utf8 : EdictEncoding::eucJp;
}

ReadSummary ReadEdict(InputFile& input, EdictEncoding encoding, WordSink& sink, const ReaderEvents& events)
{
    ReadSummary summary;
    EdictDecoder decoder(encoding == EdictEncoding::utf8);
    LineReader lines(input);
    WordGrouper grouper(sink);
    std::string raw;
    std::string text;
    std::string error;
    auto skip = [&](const std::string& why) {
        ++summary.skipped;
        if (events.skipped)
            events.skipped(input.Path() + ":" + std::to_string(lines.LineNumber()), why);
    };
    while (lines.Next(raw)) {
        if (raw.empty())
            continue;
        if (!decoder.Decode(raw, text)) {
            skip(encoding == EdictEncoding::utf8 ? "not valid UTF-8 text" : "not valid EUC-JP text");
            continue;
        }
        if (lines.LineNumber() == 1 && IsEdictHeader(text))
            continue;
        std::optional<EdictLine> line = ParseEdictLine(text, error);
        if (!line) {
            skip(error);
            continue;
        }
        long long id = 0;
        switch (grouper.Add(*line, id)) {
        case WordGrouper::Outcome::idTaken:
            skip("word number " + std::to_string(id) + " is already taken by an earlier line");
            break;
        case WordGrouper::Outcome::newWord:
            if (++summary.words % progressEveryWords == 0 && events.progress)
                events.progress(summary.words);
            break;
        case WordGrouper::Outcome::joined:
            break;
        }
    }
    summary.idsAreEntryNumbers = summary.words > 0 && grouper.IdsAreEntryNumbers();
    return summary;
}

} // namespace dictimport
