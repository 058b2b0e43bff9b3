#include "layout/CharacterBoundary.h"

#include <cstddef>

#include "platform/base/Utf8.h"

int CharacterStart(TextEncoding encoding, const char* text, int length, int pos)
{
    return encoding == TextEncoding::Utf8 ? Utf8CharacterStart(text, length, pos) : pos;
}

int CharacterEnd(TextEncoding encoding, const char* text, int length, int pos)
{
    if (encoding != TextEncoding::Utf8)
        return pos + 1;
    return pos + DecodeUtf8Char(text + pos, static_cast<size_t>(length - pos)).length;
}
