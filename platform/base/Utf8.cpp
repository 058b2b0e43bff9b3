#include "platform/base/Utf8.h"

namespace {

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

}  // namespace

Utf8Char DecodeUtf8Char(const char* text, size_t available)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    const unsigned char lead = bytes[0];
    if (lead < 0x80)
        return Utf8Char{lead, 1, true};
    int extra = 0;
    char32_t code = 0;
    // The second byte's range is narrower after some leads: no overlong forms, no surrogates,
    // nothing past U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1, code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2, code = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3, code = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return Utf8Char{kReplacementCharacter, 1, false};
    }
    int length = 1;
    for (int i = 1; i <= extra; ++i) {
        if (static_cast<size_t>(i) >= available)
            return Utf8Char{kReplacementCharacter, length, false};
        const unsigned char byte = bytes[i];
        const bool fits = i == 1 ? byte >= low && byte <= high : IsContinuation(byte);
        if (!fits)
            return Utf8Char{kReplacementCharacter, length, false};
        code = (code << 6) | (byte & 0x3F);
        ++length;
    }
    return Utf8Char{code, length, true};
}

bool IsValidUtf8(const char* text, size_t length)
{
    for (size_t pos = 0; pos < length;) {
        const Utf8Char ch = DecodeUtf8Char(text + pos, length - pos);
        if (!ch.valid)
            return false;
        pos += static_cast<size_t>(ch.length);
    }
    return true;
}

int Utf8CharacterStart(const char* text, int length, int pos)
{
    const auto continues = [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; };
    if (pos <= 0 || pos >= length || !continues(text[pos]))
        return pos;
    // A character is at most four bytes, and only its first byte is not a continuation byte.
    for (int lead = pos - 1; lead >= 0 && lead >= pos - 3; --lead) {
        if (!continues(text[lead])) {
            const int end = lead + DecodeUtf8Char(text + lead, static_cast<size_t>(length - lead)).length;
            return end > pos ? lead : pos;
        }
    }
    return pos;
}

std::u32string DecodeUtf8(const std::string& text)
{
    std::u32string characters;
    for (size_t at = 0; at < text.size();) {
        const Utf8Char c = DecodeUtf8Char(text.data() + at, text.size() - at);
        characters.push_back(c.code);
        at += static_cast<size_t>(c.length);
    }
    return characters;
}
