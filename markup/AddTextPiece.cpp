#include "markup/AddTextPiece.h"

#include <cstddef>
#include <cstring>
#include <string_view>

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
CString DecodeEntities(const CString& source, std::size_t first, std::size_t count)
{
    const std::string_view text(static_cast<LPCSTR>(source) + first, count);
    const auto size = static_cast<int>(count);
    if (text.find('&') == std::string_view::npos)
        return size == source.GetLength() ? source : CString(text.data(), size);
    const char* in = text.data();
    CString decoded;
    char* out = decoded.GetBuffer(size);
    int length = 0;
    const auto copy = [&](std::size_t from, std::size_t bytes) {
        std::memcpy(out + length, in + from, bytes);
        length += static_cast<int>(bytes);
    };
    std::size_t pos = 0;
    bool pendingAmpersand = false;
    for (;;) {
        std::size_t nameStart = pos;
        std::size_t spanStart = pos;
        if (!pendingAmpersand) {
            spanStart = text.find('&', pos);
            if (spanStart == std::string_view::npos) {
                copy(pos, text.size() - pos);
                break;
            }
            copy(pos, spanStart - pos);
            nameStart = spanStart + 1;
        }
        const std::size_t semicolon = text.find(';', nameStart);
        if (semicolon == std::string_view::npos) {
            if (pendingAmpersand)
                out[length++] = '&';
            copy(spanStart, text.size() - spanStart);
            break;
        }
        const char replacement = EntityCharacter(in + nameStart, static_cast<int>(semicolon - nameStart));
        pos = semicolon + 1;
        pendingAmpersand = replacement == '&';
        if (replacement && !pendingAmpersand)
            out[length++] = replacement;
    }
    decoded.ReleaseBuffer(length);
    return decoded;
}

bool AddTextPiece(CPieceSink& sink, const CString& source, std::size_t first, std::size_t count,
                  const CTextStyle& style, int alignment, const CString& linkTarget)
{
    if (count == 0)
        return false;
    sink.AddPiece(DecodeEntities(source, first, count), style,
                  static_cast<short>(static_cast<unsigned short>(alignment & 0xFFFF)), linkTarget);
    return true;
}
