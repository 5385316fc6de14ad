// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/import/AttributeFlood.h"

namespace dictimport {

namespace {

// These four bytes are the white space of XML, so nothing else can separate two attributes.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

// Compacts the buffer in place: `kept` never passes `i`, so a byte is only written over one
// already read. The state between bytes lives in the members, so a tag or value cut at the end of
// one call goes on in the next.
std::size_t AttributeFlood::Filter(char* bytes, std::size_t size)
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = bytes[i];
        Step(c);
        // Step has already seen this byte. The first letter of the 66th attribute's name is
        // therefore dropped itself, while the '>' that ends the tag is kept.
        if (!dropping || c == '\n')
            bytes[kept++] = c;
    }
    return kept;
}

// Entered on the first byte of a name. With keptAttributes at 65, the 65th attribute still passes
// and the 66th turns dropping on.
void AttributeFlood::StartAttribute()
{
    ++attributes;
    dropping = attributes > keptAttributes;
    state = State::attributeName;
}

// One byte of the markup. Only start tags are looked into; comments,
// CDATA sections, processing instructions and declarations (the entity
// declarations of the DOCTYPE's internal subset among them) are passed
// over whole, so that nothing in them counts as an attribute.
void AttributeFlood::Step(char c)
{
    const auto endTag = [this] {
        dropping = false;
        state = State::text;
    };
    switch (state) {
    case State::text:
        if (c == '<')
            state = State::lessThan;
        break;
    case State::lessThan:
        if (c == '!')
            state = State::bang;
        else if (c == '?')
            state = State::instruction;
        else if (c == '/')
            state = State::endTag;
        else {
            // Reset where a tag begins, so the count is per start tag and outlives a '/' inside
            // it.
            attributes = 0;
            state = c == '>' ? State::text : State::tagName;
        }
        break;
    case State::bang:
        state = c == '-' ? State::bangDash : c == '[' ? State::cdata : c == '>' ? State::text : State::declaration;
        break;
    case State::bangDash:
        state = c == '-' ? State::comment : c == '>' ? State::text : State::declaration;
        break;
    case State::comment:
        if (c == '-')
            state = State::commentDash;
        break;
    case State::commentDash:
        state = c == '-' ? State::commentDashDash : State::comment;
        break;
    case State::commentDashDash:
        // A further '-' stays here, so "--->" closes the comment too.
        state = c == '>' ? State::text : c == '-' ? State::commentDashDash : State::comment;
        break;
    case State::cdata:
        if (c == ']')
            state = State::cdataBracket;
        break;
    case State::cdataBracket:
        state = c == ']' ? State::cdataBracketBracket : State::cdata;
        break;
    case State::cdataBracketBracket:
        state = c == '>' ? State::text : c == ']' ? State::cdataBracketBracket : State::cdata;
        break;
    case State::instruction:
        if (c == '?')
            state = State::instructionQuestion;
        break;
    case State::instructionQuestion:
        state = c == '>' ? State::text : c == '?' ? State::instructionQuestion : State::instruction;
        break;
    case State::declaration:
        // A '>' inside a quoted entity value must not end the declaration.
        if (c == '"' || c == '\'') {
            quote = c;
            state = State::declarationQuote;
        } else if (c == '[' || c == '>') {
            // The internal subset's declarations are read like the rest.
            state = State::text;
        }
        break;
    case State::declarationQuote:
        if (c == quote)
            state = State::declaration;
        break;
    case State::endTag:
        if (c == '>')
            state = State::text;
        break;
    case State::tagName:
        if (c == '>')
            endTag();
        else if (IsBlank(c) || c == '/')
            state = State::betweenAttributes;
        break;
    case State::betweenAttributes:
        // The '/' leaves the state and the count alone: if another attribute follows,
        // StartAttribute turns dropping on again.
        if (c == '>')
            endTag();
        else if (c == '/')
            dropping = false; // of "/>"
        else if (!IsBlank(c))
            StartAttribute();
        break;
    case State::attributeName:
        if (c == '=')
            state = State::beforeValue;
        else if (c == '>')
            endTag();
        else if (IsBlank(c))
            state = State::afterAttributeName;
        break;
    case State::afterAttributeName:
        // A name with no '=' counts as an attribute of its own, so "a b" is two.
        if (c == '=')
            state = State::beforeValue;
        else if (c == '>')
            endTag();
        else if (!IsBlank(c))
            StartAttribute();
        break;
    case State::beforeValue:
        // Without a quote, the value is scanned like a name up to a blank, '=' or '>', and does
        // not raise the count.
        if (c == '"' || c == '\'') {
            quote = c;
            state = State::value;
        } else if (c == '>') {
            endTag();
        } else if (!IsBlank(c)) {
            state = State::attributeName;
        }
        break;
    case State::value:
        // Only the quote that opened the value closes it; a '>' or the other quote inside is part
        // of the value.
        if (c == quote)
            state = State::betweenAttributes;
        break;
    }
}

} // namespace dictimport
