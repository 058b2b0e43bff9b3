#include "markup/AddTextPiece.h"

#include <cstring>

namespace {

char Fold(char ch)
{
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

// Whether the name of length bytes equals the lower-case keyword, ASCII letters folded.
bool NameIs(const char* name, int length, const char* keyword)
{
    for (int i = 0; i < length; ++i, ++keyword) {
        if (!*keyword || Fold(name[i]) != *keyword)
            return false;
    }
    return !*keyword;
}

// The character an entity name stands for, or 0 when it stands for nothing.
char EntityCharacter(const char* name, int length)
{
    if (length < 2 || length > 4)
        return 0;
    if (NameIs(name, length, "quot"))
        return '"';
    if (NameIs(name, length, "lt"))
        return '<';
    if (NameIs(name, length, "gt"))
        return '>';
    if (NameIs(name, length, "amp"))
        return '&';
    return 0;
}

}  // namespace

// One pass from left to right. Decoding the first span leaves no '&' before it, so the next
// span starts at the next '&' of the text, or at the '&' that "&amp;" just produced: the same
// result as searching the whole text again after every replacement. Decoding never lengthens the
// text, so the result is written into one buffer of the text's length.
CString DecodeEntities(const CString& text)
{
    if (text.Find('&') < 0)
        return text;
    const char* in = text;
    CString decoded;
    char* out = decoded.GetBuffer(text.GetLength());
    int length = 0;
    const auto copy = [&](int from, int count) {
        std::memcpy(out + length, in + from, static_cast<size_t>(count));
        length += count;
    };
    int pos = 0;
    bool pendingAmpersand = false;
    for (;;) {
        int nameStart = pos;
        int spanStart = pos;
        if (!pendingAmpersand) {
            spanStart = text.Find('&', pos);
            if (spanStart < 0) {
                copy(pos, text.GetLength() - pos);
                break;
            }
            copy(pos, spanStart - pos);
            nameStart = spanStart + 1;
        }
        const int semicolon = text.Find(';', nameStart);
        if (semicolon < 0) {
            if (pendingAmpersand)
                out[length++] = '&';
            copy(spanStart, text.GetLength() - spanStart);
            break;
        }
        const char replacement = EntityCharacter(in + nameStart, semicolon - nameStart);
        pos = semicolon + 1;
        pendingAmpersand = replacement == '&';
        if (replacement && !pendingAmpersand)
            out[length++] = replacement;
    }
    decoded.ReleaseBuffer(length);
    return decoded;
}

bool AddTextPiece(CPieceSink& sink, const CString& text, const CTextStyle& style, int alignment,
                  const CString& linkTarget)
{
    if (text.IsEmpty())
        return false;
    sink.AddPiece(DecodeEntities(text), style, static_cast<short>(static_cast<unsigned short>(alignment & 0xFFFF)),
                  linkTarget);
    return true;
}
