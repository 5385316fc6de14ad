// SPDX-License-Identifier: GPL-3.0-or-later
// A guard between the JMdict file and libxml2. libxml2 compares each
// attribute of a start tag with every one before it, so one gloss with
// 100,000 attributes takes it tens of seconds. Past keptAttributes
// attributes in one start tag the rest are taken out of the bytes before
// libxml2 sees them; line ends stay, so line numbers hold. The element
// then holds more attributes than a JMdict element ever has, which the
// reader takes as the sign to refuse its entry.
#pragma once

#include <cstddef>

namespace dictimport {

class AttributeFlood {
public:
    // JMdict elements carry at most three (xml:lang, g_type, ls_wasei).
    static constexpr std::size_t keptAttributes = 65;
    static constexpr std::size_t mostAttributesAllowed = keptAttributes - 1;

    // Filters the next bytes of the file in place; returns how many are
    // left. Markup may be split anywhere between two calls.
    std::size_t Filter(char* bytes, std::size_t size);

private:
    enum class State {
        text, lessThan, bang, bangDash, comment, commentDash, commentDashDash, cdata, cdataBracket,
        cdataBracketBracket, instruction, instructionQuestion, declaration, declarationQuote, endTag, tagName,
        betweenAttributes, attributeName, afterAttributeName, beforeValue, value
    };

    void Step(char c);
    void StartAttribute();

    State state = State::text;
    char quote = '"';
    std::size_t attributes = 0;
    bool dropping = false;
};

} // namespace dictimport
