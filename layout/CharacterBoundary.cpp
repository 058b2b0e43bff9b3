#include "layout/CharacterBoundary.h"

#include <cstddef>

#include "platform/base/Utf8.h"

namespace {

bool IsContinuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

int CharacterStart(TextEncoding encoding, const char* text, int length, int pos)
{
    if (encoding != TextEncoding::Utf8 || pos <= 0 || pos >= length || !IsContinuation(text[pos]))
        return pos;
    // A character is at most four bytes, and only its first byte is not a continuation byte.
    for (int lead = pos - 1; lead >= 0 && lead >= pos - 3; --lead) {
        if (!IsContinuation(text[lead])) {
            const int end = lead + DecodeUtf8Char(text + lead, static_cast<size_t>(length - lead)).length;
            return end > pos ? lead : pos;
        }
    }
    return pos;
}

int CharacterEnd(TextEncoding encoding, const char* text, int length, int pos)
{
    if (encoding != TextEncoding::Utf8)
        return pos + 1;
    return pos + DecodeUtf8Char(text + pos, static_cast<size_t>(length - pos)).length;
}
