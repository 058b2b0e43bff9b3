#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/base/TextEncoding.h"

// What a character reference stands for: one or two characters, and how many bytes after its
// '&' it takes; length 0 when the text there is no reference, and the '&' stays as written.
struct CharacterReference {
    char32_t first = 0;
    char32_t second = 0;
    int length = 0;
};

// Reads the reference that follows an '&' (afterAmpersand starts past it) as HTML does: the
// longest of the 2,231 names, a legacy name taken without its ';'; "#NNN" or "#xHH" with U+FFFD for
// 0, surrogates and what lies beyond Unicode, and the C1 range read as Windows-1252. In an
// attribute value a legacy name followed by '=' or a letter or digit is no reference.
CharacterReference ReadCharacterReference(std::string_view afterAmpersand, bool inAttribute);

// Appends the character in encoding: in Windows-1252 a character the code page lacks is '?'.
void AppendCharacter(std::string& out, char32_t character, TextEncoding encoding);

// Appends text with its character references decoded.
void AppendDecoded(std::string& out, std::string_view text, bool inAttribute, TextEncoding encoding);

// Hands take(std::string_view) the text with its character references decoded, in pieces: the
// text between references as it stands and each reference's characters in encoding, so that a
// reader that copies the text anyway need not copy it twice.
template <typename Take>
void DecodeReferences(std::string_view text, bool inAttribute, TextEncoding encoding, Take&& take)
{
    std::string characters;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t amp = text.find('&', pos);
        if (amp == std::string_view::npos) {
            take(text.substr(pos));
            return;
        }
        if (amp > pos)
            take(text.substr(pos, amp - pos));
        const CharacterReference reference = ReadCharacterReference(text.substr(amp + 1), inAttribute);
        if (reference.length == 0) {
            take(text.substr(amp, 1));
            pos = amp + 1;
            continue;
        }
        characters.clear();
        AppendCharacter(characters, reference.first, encoding);
        if (reference.second)
            AppendCharacter(characters, reference.second, encoding);
        take(std::string_view(characters));
        pos = amp + 1 + static_cast<std::size_t>(reference.length);
    }
}
