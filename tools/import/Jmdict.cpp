#include "tools/import/Jmdict.h"

#include <libxml/xmlreader.h>

#include <algorithm>
#include <cstring>
#include <memory>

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
enum class Field { none, entSeq, keb, reb, pos, gloss };

Field FieldOf(std::string_view name, std::string_view lang)
{
    if (name == "ent_seq")
        return Field::entSeq;
    if (name == "keb")
        return Field::keb;
    if (name == "reb")
        return Field::reb;
    if (name == "pos")
        return Field::pos;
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
    void FinishEntry();
    void Skip(const std::string& why);
    std::string Where() const;

    InputFile& input;
    WordSink& sink;
    const ReaderEvents& events;
    XmlReader reader;
    ReadSummary summary;
    std::string firstError;
    std::string readError;
    bool rootSeen = false;

    bool inEntry = false;
    int entryLine = 0;
    std::string entSeq;
    DictionaryWord word;
    Field field = Field::none;
    std::string text;
};

int JmdictParser::OnRead(void* self, char* buffer, int size)
{
    auto& parser = *static_cast<JmdictParser*>(self);
    try {
        return static_cast<int>(parser.input.Read(buffer, static_cast<std::size_t>(size)));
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
    if (rc < 0 || !firstError.empty()) {
        throw ImportError(firstError.empty() ? input.Path() + ": malformed XML" : firstError);
    }
    if (!rootSeen)
        throw ImportError(input.Path() + ": XML without a JMdict element");
    return summary;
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
        if (field == Field::pos)
            text += "&" + std::string(View(xmlTextReaderConstName(reader.get()))) + ";";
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
    if (name == "entry" && inEntry) {
        FinishEntry();
        inEntry = false;
        return;
    }
    if (field == Field::none || FieldOf(name, "eng") != field)
        return;
    std::string value(Trim(text));
    switch (field) {
    case Field::entSeq: entSeq = std::move(value); break;
    case Field::keb: AddOnce(word.writtenForms, std::move(value)); break;
    case Field::reb: AddOnce(word.readings, std::move(value)); break;
    case Field::pos: AddOnce(word.codes, std::move(value)); break;
    case Field::gloss: if (!value.empty()) word.glosses.push_back(std::move(value)); break;
    case Field::none: break;
    }
    field = Field::none;
}

void JmdictParser::FinishEntry()
{
    char* end = nullptr;
    const long long id = std::strtoll(entSeq.c_str(), &end, 10);
    if (entSeq.empty() || *end != '\0' || id <= 0)
        return Skip(entSeq.empty() ? "entry without ent_seq" : "ent_seq \"" + entSeq + "\" is not a number");
    if (word.readings.empty())
        return Skip("entry " + entSeq + " has no reading (reb)");
    if (word.glosses.empty())
        return Skip("entry " + entSeq + " has no English gloss");
    if (std::any_of(word.codes.begin(), word.codes.end(), [](const std::string& code) {
            return code.size() < 3 || code.front() != '&' || code.back() != ';';
        }))
        return Skip("entry " + entSeq + ": a <pos> holds text instead of an entity reference");
    word.id = id;
    if (!sink.AddWord(std::move(word)))
        return Skip("ent_seq " + entSeq + " appears twice");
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
