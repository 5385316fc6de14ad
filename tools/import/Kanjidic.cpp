// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/import/Kanjidic.h"

#include "tools/import/DictionaryWord.h"
#include "tools/import/Utf8.h"

#include <libxml/xmlreader.h>

#include <charconv>
#include <memory>
#include <string_view>

namespace dictimport {
namespace {

struct ReaderCloser {
    void operator()(xmlTextReader* reader) const { xmlFreeTextReader(reader); }
};

std::string_view View(const xmlChar* text)
{
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

int Number(std::string_view text)
{
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The subtrees of a character the importer does not use: skipping them
// halves the reading time, since dictionary references and readings are
// most of the file.
bool Skipped(std::string_view element)
{
    return element == "dic_number" || element == "reading_meaning" || element == "query_code" ||
           element == "codepoint" || element == "radical";
}

class KanjidicReader {
public:
    explicit KanjidicReader(const std::string& path) : path(path) {}

    std::vector<KanjiEntry> Run()
    {
        // XML_PARSE_NONET: the DOCTYPE never makes the importer go online;
        // libxml2 reads the gzip-compressed file itself.
        reader.reset(xmlReaderForFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_COMPACT | XML_PARSE_NOERROR |
                                                                 XML_PARSE_NOWARNING));
        if (!reader)
            throw ImportError(path + ": cannot be opened");
        int rc = xmlTextReaderRead(reader.get());
        while (rc == 1)
            rc = Node();
        if (rc < 0)
            throw ImportError(path + ": not a readable KANJIDIC2 file (malformed XML)");
        return entries;
    }

private:
    int Node()
    {
        const int type = xmlTextReaderNodeType(reader.get());
        if (type == XML_READER_TYPE_ELEMENT) {
            const std::string_view name = View(xmlTextReaderConstLocalName(reader.get()));
            if (name == "character")
                entries.emplace_back();
            else if (Skipped(name))
                return xmlTextReaderNext(reader.get());
            element = name;
        } else if (type == XML_READER_TYPE_TEXT && !entries.empty()) {
            Text(View(xmlTextReaderConstValue(reader.get())));
        } else if (type == XML_READER_TYPE_END_ELEMENT) {
            element.clear();
        }
        return xmlTextReaderRead(reader.get());
    }

    void Text(std::string_view text)
    {
        KanjiEntry& entry = entries.back();
        if (element == "literal")
            entry.literal = text.empty() ? 0 : DecodeUtf8(text).front();
        else if (element == "grade")
            entry.grade = Number(text);
        else if (element == "freq")
            entry.frequency = Number(text);
        else if (element == "jlpt")
            entry.jlpt = Number(text);
    }

    std::string path;
    std::unique_ptr<xmlTextReader, ReaderCloser> reader;
    std::string element;
    std::vector<KanjiEntry> entries;
};

} // namespace

std::vector<KanjiEntry> ReadKanjidic(const std::string& path)
{
    return KanjidicReader(path).Run();
}

} // namespace dictimport
