// SPDX-License-Identifier: GPL-3.0-or-later
#include "morphology/Analyser.h"

#include <mecab.h>

#include <wx/filefn.h>
#include <wx/tokenzr.h>

namespace morphology {

namespace {

// Debian's alternatives link to the installed dictionary; an empty
// argument list lets MeCab read /etc/mecabrc instead.
const char* const debianDictionary = "/var/lib/mecab/dic/debian";

// Katakana as hiragana (the readings MeCab gives are katakana).
wxString Hiragana(const wxString& katakana)
{
    wxString kana;
    for (wxUniChar ch : katakana) {
        const wxUniChar::value_type c = ch.GetValue();
        kana += (c >= 0x30A1 && c <= 0x30F6) ? wxUniChar(c - 0x60) : ch;
    }
    return kana;
}

// The IPA dictionary's feature columns: class, three subclasses,
// conjugation type, conjugated form, dictionary form, reading,
// pronunciation. Unknown words have only the first seven.
enum Feature { classColumn, subclassColumn, baseColumn = 6, readingColumn = 7 };

wxString Column(const std::vector<wxString>& columns, size_t index)
{
    return index < columns.size() && columns[index] != "*" ? columns[index] : wxString();
}

} // namespace

bool IsVocabulary(const Token& token)
{
    static const wxString notWords[] = {L"助詞", L"助動詞", L"記号", L"フィラー", L"BOS/EOS", L"その他"};
    for (const wxString& name : notWords)
        if (token.partOfSpeech == name)
            return false;
    if (token.partOfSpeech == L"名詞" && token.subclass == L"数")
        return false;
    // A word that leans on the one before (the いる of 食べている, the こと
    // of 読むこと) is grammar there, not a word of the text's own.
    if (token.subclass == L"非自立")
        return false;
    // A run of Latin letters or digits (a name, a number) has no Japanese word.
    for (wxUniChar ch : token.surface)
        if (ch.GetValue() >= 0x3000)
            return true;
    return false;
}

std::unique_ptr<Analyser> Analyser::Open(wxString* why)
{
    if (wxDirExists(debianDictionary))
        if (std::unique_ptr<Analyser> analyser = OpenDictionary(debianDictionary, why))
            return analyser;
    if (mecab_t* tagger = mecab_new2(""))
        return std::unique_ptr<Analyser>(new Analyser(tagger));
    if (why != nullptr && why->empty())
        *why = wxString("no MeCab dictionary in ") + debianDictionary + " nor where mecabrc says";
    return nullptr;
}

std::unique_ptr<Analyser> Analyser::OpenDictionary(const wxString& folder, wxString* why)
{
    // The folder is one argument, whatever blanks it holds.
    const std::string arguments = "--dicdir=" + folder.utf8_string();
    mecab_t* tagger = mecab_new2(arguments.c_str());
    if (tagger == nullptr) {
        if (why != nullptr) {
            *why = wxString::FromUTF8(mecab_strerror(nullptr));
            if (why->empty())
                *why = "no MeCab dictionary in " + folder;
        }
        return nullptr;
    }
    return std::unique_ptr<Analyser>(new Analyser(tagger));
}

Analyser::~Analyser()
{
    mecab_destroy(tagger);
}

std::vector<Token> Analyser::Split(const wxString& text) const
{
    std::vector<Token> tokens;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const mecab_node_t* node = mecab_sparse_tonode2(tagger, utf8.data(), utf8.length());
    for (; node != nullptr; node = node->next) {
        if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE)
            continue;
        Token token;
        token.surface = wxString::FromUTF8(node->surface, node->length);
        const std::vector<wxString> columns = [&] {
            std::vector<wxString> split;
            wxStringTokenizer feature(wxString::FromUTF8(node->feature), ",", wxTOKEN_RET_EMPTY_ALL);
            while (feature.HasMoreTokens())
                split.push_back(feature.GetNextToken());
            return split;
        }();
        token.partOfSpeech = Column(columns, classColumn);
        token.subclass = Column(columns, subclassColumn);
        token.baseForm = Column(columns, baseColumn);
        if (token.baseForm.empty())
            token.baseForm = token.surface;
        token.reading = Hiragana(Column(columns, readingColumn));
        tokens.push_back(token);
    }
    return tokens;
}

} // namespace morphology
