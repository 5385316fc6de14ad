// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/import/Jmdict.h"

#include "tools/import/AttributeFlood.h"
#include "tools/import/Edict.h"
#include "tools/import/TagNotes.h"

#include <libxml/entities.h>
#include <libxml/xmlreader.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace dictimport {
namespace {

constexpr std::uint64_t progressEveryWords = 512;

struct ReaderCloser {
    void operator()(xmlTextReader* reader) const { xmlFreeTextReader(reader); }
};
using XmlReader = std::unique_ptr<xmlTextReader, ReaderCloser>;

std::string_view Trim(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string_view View(const xmlChar* text)
{
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

// The element whose text is being collected.
enum class Field { none, entSeq, keb, reb, kePri, rePri, pos, misc, field, dial, gloss };

Field FieldOf(std::string_view name, std::string_view lang)
{
    static const std::pair<std::string_view, Field> fields[] = {
        {"ent_seq", Field::entSeq}, {"keb", Field::keb},     {"reb", Field::reb},
        {"ke_pri", Field::kePri},   {"re_pri", Field::rePri}, {"pos", Field::pos},
        {"misc", Field::misc},      {"field", Field::field},  {"dial", Field::dial}};
    for (const auto& [fieldName, field] : fields)
        if (name == fieldName)
            return field;
    // JMdict_e has English only; the full JMdict marks other languages.
    if (name == "gloss" && (lang.empty() || lang == "eng" || lang == "en"))
        return Field::gloss;
    return Field::none;
}

void AddOnce(std::vector<std::string>& list, std::string item)
{
    if (!item.empty() && std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(std::move(item));
}

class JmdictParser {
public:
    JmdictParser(InputFile& input, WordSink& sink, const ReaderEvents& events)
        : input(input), sink(sink), events(events)
    {
    }

    ReadSummary Run();

private:
    static int OnRead(void* self, char* buffer, int size);
    static void OnError(void* self, xmlError* error);
    void Node();
    void StartElement(std::string_view name);
    void EndElement(std::string_view name);
    // Whether an entry holding count of what may take one more; past cap
    // it is marked to be refused.
    bool Holds(std::size_t count, std::size_t cap, const char* what);
    void EndField(std::string value);
    void AddNote(NoteKind kind, std::string_view entity);
    void KeepDescription(const std::string& entity);
    void FinishEntry();
    void Skip(const std::string& why);
    std::string Where() const;
    [[noreturn]] void ThrowCutShort() const;
    void KeepTail(std::string_view bytes);
    std::uint64_t LineOfTextAfterRoot() const;

    InputFile& input;
    WordSink& sink;
    const ReaderEvents& events;
    AttributeFlood attributeFlood;
    XmlReader reader;
    ReadSummary summary;
    std::string firstError;
    std::string readError;
    bool rootSeen = false;

    bool inEntry = false;
    int entryLine = 0;
    std::string entSeq;
    // Why the entry is refused for its size; empty while it is not.
    std::string oversized;
    DictionaryWord word;
    Field field = Field::none;
    std::string text;
    // Forms and readings with whether they carry a priority tag, in file
    // order; the common ones go first.
    std::vector<std::pair<std::string, bool>> writtenForms;
    std::vector<std::pair<std::string, bool>> readings;
    std::vector<TagNote> senseNotes;
    bool senseHasGloss = false;
    bool rootClosed = false;
    std::uint64_t firstErrorLine = 0;
    // The line of the first "</JMdict>" in the bytes read, 0 before it:
    // libxml2 may report text after it before it hands out that end tag.
    std::uint64_t rootEndLine = 0;
    std::string lastEntSeq;
    // The last bytes read, to tell where a file that is cut short stops:
    // libxml2's reader gives up without handing out the nodes it has read
    // ahead, so the entry being read is not the one the file stops in.
    std::string tail;
    // The file's descriptions of the note entities that the importer's own
    // table lacks.
    std::unordered_map<std::string, std::string> declaredEntities;
};

std::vector<std::string> CommonFirst(std::vector<std::pair<std::string, bool>> texts)
{
    std::stable_sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.second && !b.second; });
    std::vector<std::string> ordered;
    for (auto& [text, common] : texts)
        if (std::find(ordered.begin(), ordered.end(), text) == ordered.end())
            ordered.push_back(std::move(text));
    return ordered;
}

int JmdictParser::OnRead(void* self, char* buffer, int size)
{
    auto& parser = *static_cast<JmdictParser*>(self);
    try {
        // 0 would tell libxml2 that the file ends: a buffer the guard
        // emptied is followed by the next.
        for (;;) {
            const std::size_t n = parser.input.Read(buffer, static_cast<std::size_t>(size));
            const std::size_t kept = parser.attributeFlood.Filter(buffer, n);
            parser.KeepTail(std::string_view(buffer, kept));
            if (kept > 0 || n == 0)
                return static_cast<int>(kept);
        }
    } catch (const ImportError& e) {
        // libxml2 only learns that reading failed; the reason is ours.
        parser.readError = e.what();
        return -1;
    }
}

void JmdictParser::OnError(void* self, xmlError* error)
{
    auto& parser = *static_cast<JmdictParser*>(self);
    if (!error || error->level < XML_ERR_ERROR || !parser.firstError.empty())
        return;
    std::string message = error->message ? error->message : "malformed XML";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    parser.firstError = parser.input.Path() + ":" + std::to_string(error->line) + ": " + message;
    parser.firstErrorLine = error->line > 0 ? static_cast<std::uint64_t>(error->line) : 0;
}

ReadSummary JmdictParser::Run()
{
    // No XML_PARSE_NOENT: the part-of-speech entities must arrive as
    // references, whose names are the codes, not as their descriptions.
    // XML_PARSE_NONET: a DOCTYPE never makes the importer go online.
    reader.reset(xmlReaderForIO(OnRead, nullptr, this, input.Path().c_str(), nullptr,
                                XML_PARSE_NONET | XML_PARSE_COMPACT));
    if (!reader)
        throw ImportError(input.Path() + ": cannot start the XML reader");
    xmlTextReaderSetStructuredErrorHandler(reader.get(), OnError, this);
    summary.idsAreEntryNumbers = true;
    int rc = 0;
    while ((rc = xmlTextReaderRead(reader.get())) == 1 && firstError.empty())
        Node();
    if (!readError.empty())
        throw ImportError(readError);
    if (!rootClosed && rootEndLine > 0 && (rc < 0 || !firstError.empty()) && firstErrorLine >= rootEndLine)
        throw ImportError(input.Path() + ":" + std::to_string(LineOfTextAfterRoot()) +
                          ": text after the end of the dictionary (</JMdict> in line " + std::to_string(rootEndLine) +
                          ")");
    // Whatever libxml2 says about a file that stops inside an element
    // ("Extra content", "Premature end of data"), the cause is the end.
    if (!rootClosed && input.AtEnd() &&
        (firstError.empty() || !rootSeen || firstErrorLine >= input.LineEndsRead()))
        ThrowCutShort();
    if (rc < 0 || !firstError.empty()) {
        throw ImportError(firstError.empty() ? input.Path() + ": malformed XML" : firstError);
    }
    if (!rootSeen)
        throw ImportError(input.Path() + ": XML without a JMdict element");
    return summary;
}

void JmdictParser::KeepTail(std::string_view bytes)
{
    // A few entries' worth: the longest JMdict entries are some kilobytes.
    constexpr std::size_t kept = 1 << 18;
    if (tail.size() > 2 * kept)
        tail.erase(0, tail.size() - kept);
    tail.append(bytes);
    if (rootEndLine == 0) {
        static constexpr std::string_view rootEnd = "</JMdict>";
        const std::size_t from = tail.size() - std::min(tail.size(), bytes.size() + rootEnd.size() - 1);
        const std::size_t at = tail.find(rootEnd, from);
        if (at != std::string::npos)
            rootEndLine = input.LineEndsRead() + 1 -
                          static_cast<std::uint64_t>(std::count(tail.begin() + static_cast<long>(at), tail.end(), '\n'));
    }
}

// libxml2 names the line after it at times: the line is counted here.
std::uint64_t JmdictParser::LineOfTextAfterRoot() const
{
    const std::size_t at = tail.find("</JMdict>");
    const std::size_t text = at == std::string::npos ? at : tail.find_first_not_of(" \t\r\n", at + 9);
    if (text == std::string::npos)
        return firstErrorLine;
    return rootEndLine + static_cast<std::uint64_t>(std::count(tail.begin() + static_cast<long>(at),
                                                               tail.begin() + static_cast<long>(text), '\n'));
}

namespace {

// The text of the first <ent_seq> after `from`, empty when there is none.
std::string EntSeqAfter(std::string_view text, std::size_t from)
{
    const std::size_t start = text.find("<ent_seq>", from);
    if (start == std::string_view::npos)
        return {};
    const std::size_t end = text.find("</ent_seq>", start);
    return end == std::string_view::npos ? std::string() : std::string(Trim(text.substr(start + 9, end - start - 9)));
}

} // namespace

void JmdictParser::ThrowCutShort() const
{
    std::string where = "the file ends early, in line " + std::to_string(input.LastLineRead());
    const std::size_t lastOpen = tail.rfind("<entry>");
    const std::size_t lastClose = tail.rfind("</entry>");
    std::string lastComplete = lastEntSeq;
    if (lastClose != std::string::npos) {
        const std::size_t opened = tail.rfind("<entry>", lastClose);
        if (opened != std::string::npos && !EntSeqAfter(tail, opened).empty())
            lastComplete = EntSeqAfter(tail, opened);
    }
    if (lastOpen != std::string::npos && (lastClose == std::string::npos || lastOpen > lastClose)) {
        const auto linesAfter = static_cast<std::uint64_t>(std::count(tail.begin() + static_cast<long>(lastOpen), tail.end(), '\n'));
        const std::string seq = EntSeqAfter(tail, lastOpen);
        where += ", inside the entry" + (seq.empty() ? std::string() : " " + seq) + " that begins at line " +
                 std::to_string(input.LastLineRead() - linesAfter + (input.LastLineRead() > input.LineEndsRead() ? 0 : 1));
    }
    throw ImportError(input.Path() + ": " + where + " (cut short?); " +
                      (lastComplete.empty() ? std::string("no entry before it is complete")
                                            : "the last complete entry is " + lastComplete));
}

void JmdictParser::Node()
{
    switch (xmlTextReaderNodeType(reader.get())) {
    case XML_READER_TYPE_ELEMENT: {
        const std::string_view name = View(xmlTextReaderConstLocalName(reader.get()));
        StartElement(name);
        if (xmlTextReaderIsEmptyElement(reader.get()))
            EndElement(name);
        break;
    }
    case XML_READER_TYPE_END_ELEMENT:
        EndElement(View(xmlTextReaderConstLocalName(reader.get())));
        break;
    case XML_READER_TYPE_TEXT:
    case XML_READER_TYPE_CDATA:
    case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
        if (field != Field::none)
            text += View(xmlTextReaderConstValue(reader.get()));
        break;
    case XML_READER_TYPE_ENTITY_REFERENCE:
        if (field == Field::pos || field == Field::misc || field == Field::field || field == Field::dial) {
            const std::string name(View(xmlTextReaderConstName(reader.get())));
            text += "&" + name + ";";
            if (field != Field::pos)
                KeepDescription(name);
        }
        break;
    default:
        break;
    }
}

void JmdictParser::StartElement(std::string_view name)
{
    if (!rootSeen) {
        if (name != "JMdict")
            throw ImportError(input.Path() + ": XML, but not JMdict (its root element is <" +
                              std::string(name) + ">)");
        rootSeen = true;
        return;
    }
    if (name == "entry") {
        inEntry = true;
        entryLine = static_cast<int>(xmlGetLineNo(xmlTextReaderCurrentNode(reader.get())));
        entSeq.clear();
        word = DictionaryWord();
        writtenForms.clear();
        readings.clear();
        oversized.clear();
    }
    if (inEntry && oversized.empty() && xmlTextReaderHasAttributes(reader.get()) == 1 &&
        xmlTextReaderAttributeCount(reader.get()) > static_cast<int>(AttributeFlood::mostAttributesAllowed))
        oversized = "an element with more than " + std::to_string(AttributeFlood::mostAttributesAllowed) +
                    " attributes (<" + std::string(name) + ">)";
    if (name == "entry")
        return;
    if (name == "sense") {
        senseNotes.clear();
        senseHasGloss = false;
        return;
    }
    if (inEntry && field == Field::none) {
        // Only glosses have a language; asking costs a walk up the tree.
        const std::string_view lang = name == "gloss" ? View(xmlTextReaderConstXmlLang(reader.get())) : "";
        field = FieldOf(name, lang);
        text.clear();
    }
}

void JmdictParser::EndElement(std::string_view name)
{
    if (name == "JMdict") {
        rootClosed = true;
        return;
    }
    if (name == "entry" && inEntry) {
        FinishEntry();
        inEntry = false;
        return;
    }
    if (field == Field::none || FieldOf(name, "eng") != field)
        return;
    EndField(std::string(Trim(text)));
    field = Field::none;
}

bool JmdictParser::Holds(std::size_t count, std::size_t cap, const char* what)
{
    if (count < cap)
        return true;
    // Past the cap the entry is refused; what it still holds is not kept,
    // so that one hostile entry costs no more than a real one.
    if (oversized.empty())
        oversized = "more than " + std::to_string(cap) + " " + what;
    return false;
}

void JmdictParser::EndField(std::string value)
{
    switch (field) {
    case Field::entSeq: entSeq = std::move(value); break;
    case Field::keb:
        if (Holds(writtenForms.size(), maxFormsPerWord, "written forms (keb)"))
            writtenForms.emplace_back(std::move(value), false);
        break;
    case Field::reb:
        if (Holds(readings.size(), maxFormsPerWord, "readings (reb)"))
            readings.emplace_back(std::move(value), false);
        break;
    // The priority tags follow their keb or reb within its element.
    case Field::kePri:
    case Field::rePri: {
        auto& forms = field == Field::kePri ? writtenForms : readings;
        if (!forms.empty())
            forms.back().second = true;
        AddOnce(word.priorityTags, std::move(value));
        break;
    }
    case Field::pos: AddOnce(word.codes, std::move(value)); break;
    case Field::misc: AddNote(NoteKind::usage, value); break;
    case Field::field: AddNote(NoteKind::field, value); break;
    case Field::dial: AddNote(NoteKind::dialect, value); break;
    case Field::gloss:
        if (value.empty() || !Holds(word.glosses.size(), maxGlossesPerWord, "English glosses"))
            break;
        if (value.size() > maxGlossBytes) {
            if (oversized.empty())
                oversized = "a gloss longer than " + std::to_string(maxGlossBytes / 1024) + " KiB";
            break;
        }
        // As in EDICT, a sense's notes stand before its first gloss.
        word.glosses.push_back(senseHasGloss ? std::move(value) : NotesPrefix(senseNotes) + value);
        senseHasGloss = true;
        break;
    case Field::none: break;
    }
}

// Read from the entity reference node itself: asking the reader for its
// document would make it keep the whole tree in memory.
void JmdictParser::KeepDescription(const std::string& entity)
{
    if (FindTagNote(entity) || declaredEntities.count(entity))
        return;
    const xmlNode* node = xmlTextReaderCurrentNode(reader.get());
    const xmlEntity* declared =
        node ? xmlGetDocEntity(node->doc, reinterpret_cast<const xmlChar*>(entity.c_str())) : nullptr;
    if (declared && declared->content)
        declaredEntities.emplace(entity, reinterpret_cast<const char*>(declared->content));
}

// The note of the entity, from the importer's table so that EDICT and JMdict
// read the same; an entity the table lacks gets the file's own description.
void JmdictParser::AddNote(NoteKind kind, std::string_view entity)
{
    if (entity.size() < 3 || entity.front() != '&' || entity.back() != ';')
        return;
    const std::string name(entity.substr(1, entity.size() - 2));
    if (const TagNote* note = FindTagNote(name)) {
        senseNotes.push_back(*note);
        return;
    }
    if (const auto declared = declaredEntities.find(name); declared != declaredEntities.end())
        senseNotes.push_back(TagNote{kind, declared->second});
}

void JmdictParser::FinishEntry()
{
    char* end = nullptr;
    errno = 0;
    const long long id = std::strtoll(entSeq.c_str(), &end, 10);
    if (entSeq.empty() || *end != '\0' || id <= 0)
        return Skip(entSeq.empty() ? "entry without ent_seq" : "ent_seq \"" + entSeq + "\" is not a number");
    // strtoll gives its largest value for a number above it.
    if (errno == ERANGE || id > maxWordId)
        return Skip("ent_seq " + entSeq + " is out of range (1 to " + std::to_string(maxWordId) + ")");
    if (!oversized.empty())
        return Skip("entry " + entSeq + " has " + oversized);
    if (readings.empty())
        return Skip("entry " + entSeq + " has no reading (reb)");
    if (word.glosses.empty())
        return Skip("entry " + entSeq + " has no English gloss");
    if (std::any_of(word.codes.begin(), word.codes.end(), [](const std::string& code) {
            return code.size() < 3 || code.front() != '&' || code.back() != ';';
        }))
        return Skip("entry " + entSeq + ": a <pos> holds text instead of an entity reference");
    word.id = id;
    word.writtenForms = CommonFirst(std::move(writtenForms));
    word.readings = CommonFirst(std::move(readings));
    writtenForms.clear();
    readings.clear();
    if (!sink.AddWord(std::move(word)))
        return Skip("ent_seq " + entSeq + " appears twice");
    lastEntSeq = entSeq;
    if (++summary.words % progressEveryWords == 0 && events.progress)
        events.progress(summary.words);
}

void JmdictParser::Skip(const std::string& why)
{
    ++summary.skipped;
    if (events.skipped)
        events.skipped(Where(), why);
}

std::string JmdictParser::Where() const
{
    return input.Path() + ":" + std::to_string(entryLine);
}

} // namespace

bool LooksLikeXml(std::string_view start)
{
    if (start.substr(0, 3) == "\xEF\xBB\xBF")
        start.remove_prefix(3);
    const std::size_t first = start.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && start[first] == '<';
}

ReadSummary ReadJmdict(InputFile& input, WordSink& sink, const ReaderEvents& events)
{
    return JmdictParser(input, sink, events).Run();
}

} // namespace dictimport
