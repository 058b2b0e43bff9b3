#include "markup/HtmlCharacterReference.h"

#include <algorithm>
#include <iterator>

#include "markup/StaticNameTable.h"
#include "platform/base/Cp1252.h"

namespace {

struct NamedReference {
    std::string_view name;
    char32_t first;
    char32_t second;
};

constexpr NamedReference kNamedReferences[] = {
#include "markup/HtmlEntityTable.inc"
};

// The longest name, "CounterClockwiseContourIntegral;".
constexpr std::size_t kLongestName = 32;

bool IsAsciiAlphanumeric(char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
}

constexpr StaticNameTable<NamedReference, std::size(kNamedReferences), 8192> kNameTable(kNamedReferences);

const NamedReference* FindName(std::string_view name)
{
    return kNameTable.Find(name);
}

int DigitValue(char ch, bool hex)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (hex && ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (hex && ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

CharacterReference ReadNumeric(std::string_view text)
{
    std::size_t pos = 1;
    const bool hex = pos < text.size() && (text[pos] == 'x' || text[pos] == 'X');
    if (hex)
        ++pos;
    const std::size_t digits = pos;
    char32_t value = 0;
    for (int digit = 0; pos < text.size() && (digit = DigitValue(text[pos], hex)) >= 0; ++pos) {
        // Past Unicode the value stays past it, however many digits follow.
        value = std::min<char32_t>(value * (hex ? 16 : 10) + static_cast<char32_t>(digit), 0x110000);
    }
    if (pos == digits)
        return {};
    if (pos < text.size() && text[pos] == ';')
        ++pos;
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        value = 0xFFFD;
    else if (value >= 0x80 && value <= 0x9F)
        value = Cp1252ToUnicode(static_cast<unsigned char>(value));
    return CharacterReference{value, 0, static_cast<int>(pos)};
}

}  // namespace

CharacterReference ReadCharacterReference(std::string_view text, bool inAttribute)
{
    if (!text.empty() && text[0] == '#')
        return ReadNumeric(text);
    std::size_t run = 0;
    while (run < text.size() && run < kLongestName && IsAsciiAlphanumeric(text[run]))
        ++run;
    if (run == 0)
        return {};
    if (run < text.size() && text[run] == ';') {
        if (const NamedReference* named = FindName(text.substr(0, run + 1)))
            return CharacterReference{named->first, named->second, static_cast<int>(run + 1)};
    }
    // Names that need no ';' are at most six letters long.
    for (std::size_t length = std::min<std::size_t>(run, 6); length >= 2; --length) {
        const NamedReference* named = FindName(text.substr(0, length));
        if (!named)
            continue;
        if (inAttribute && length < text.size() && (text[length] == '=' || IsAsciiAlphanumeric(text[length])))
            return {};
        return CharacterReference{named->first, named->second, static_cast<int>(length)};
    }
    return {};
}

void AppendCharacter(std::string& out, char32_t ch, TextEncoding encoding)
{
    if (encoding == TextEncoding::Windows1252) {
        if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) {
            out += static_cast<char>(ch);
            return;
        }
        for (unsigned byte = 0x80; byte < 0xA0; ++byte) {
            if (Cp1252ToUnicode(static_cast<unsigned char>(byte)) == ch) {
                out += static_cast<char>(byte);
                return;
            }
        }
        out += '?';
        return;
    }
    char bytes[4];
    std::size_t length = 0;
    if (ch < 0x80) {
        bytes[length++] = static_cast<char>(ch);
    } else if (ch < 0x800) {
        bytes[length++] = static_cast<char>(0xC0 | (ch >> 6));
        bytes[length++] = static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        bytes[length++] = static_cast<char>(0xE0 | (ch >> 12));
        bytes[length++] = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        bytes[length++] = static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        bytes[length++] = static_cast<char>(0xF0 | (ch >> 18));
        bytes[length++] = static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        bytes[length++] = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        bytes[length++] = static_cast<char>(0x80 | (ch & 0x3F));
    }
    out.append(bytes, length);
}

void AppendDecoded(std::string& out, std::string_view text, bool inAttribute, TextEncoding encoding)
{
    DecodeReferences(text, inAttribute, encoding, [&out](std::string_view piece) { out.append(piece); });
}
