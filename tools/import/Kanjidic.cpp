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
// saves a third of the reading time, since dictionary references are most
// of the file. Names for people (nanori) are not readings of the word.
bool Skipped(std::string_view element)
{
    return element == "dic_number" || element == "query_code" || element == "codepoint" || element == "nanori";
}

// What a text node of the character is read into.
enum class Field { none, literal, grade, frequency, jlpt, strokes, radical, meaning, onReading, kunReading };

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
            field = entries.empty() ? Field::none : Start(name);
            // An empty element has no end to clear the field at.
            if (xmlTextReaderIsEmptyElement(reader.get()) == 1)
                field = Field::none;
        } else if (type == XML_READER_TYPE_TEXT && field != Field::none) {
            Text(View(xmlTextReaderConstValue(reader.get())));
        } else if (type == XML_READER_TYPE_END_ELEMENT) {
            field = Field::none;
        }
        return xmlTextReaderRead(reader.get());
    }

    std::string Attribute(const char* name)
    {
        xmlChar* value = xmlTextReaderGetAttribute(reader.get(), reinterpret_cast<const xmlChar*>(name));
        std::string text(View(value));
        xmlFree(value);
        return text;
    }

    // The field an element's text goes to; a list gets its new item here,
    // so that a text split into several nodes (around a character
    // reference) makes one item.
    Field Start(std::string_view name)
    {
        KanjiEntry& entry = entries.back();
        if (name == "literal")
            return Field::literal;
        if (name == "grade")
            return Field::grade;
        if (name == "freq")
            return Field::frequency;
        if (name == "jlpt")
            return Field::jlpt;
        if (name == "stroke_count")
            return entry.strokes == 0 ? Field::strokes : Field::none;
        if (name == "rad_value")
            return Attribute("rad_type") == "classical" ? Field::radical : Field::none;
        if (name == "meaning") {
            if (xmlTextReaderHasAttributes(reader.get()) == 1 && !Attribute("m_lang").empty())
                return Field::none;
            entry.meanings.emplace_back();
            return Field::meaning;
        }
        if (name == "reading") {
            const std::string kind = Attribute("r_type");
            if (kind == "ja_on") {
                entry.onReadings.emplace_back();
                return Field::onReading;
            }
            if (kind == "ja_kun") {
                entry.kunReadings.emplace_back();
                return Field::kunReading;
            }
        }
        return Field::none;
    }

    void Text(std::string_view text)
    {
        KanjiEntry& entry = entries.back();
        switch (field) {
        case Field::literal: entry.literal = text.empty() ? 0 : DecodeUtf8(text).front(); break;
        case Field::grade: entry.grade = Number(text); break;
        case Field::frequency: entry.frequency = Number(text); break;
        case Field::jlpt: entry.jlpt = Number(text); break;
        case Field::strokes: entry.strokes = Number(text); break;
        case Field::radical: entry.radical = Number(text); break;
        case Field::meaning: entry.meanings.back() += text; break;
        case Field::onReading: entry.onReadings.back() += text; break;
        case Field::kunReading: entry.kunReadings.back() += text; break;
        case Field::none: break;
        }
    }

    std::string path;
    std::unique_ptr<xmlTextReader, ReaderCloser> reader;
    Field field = Field::none;
    std::vector<KanjiEntry> entries;
};

} // namespace

std::vector<KanjiEntry> ReadKanjidic(const std::string& path)
{
    return KanjidicReader(path).Run();
}

} // namespace dictimport
