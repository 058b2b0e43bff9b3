#include "platform/base/AnsiCodePage.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

#include "platform/base/Cp1252.h"
#include "platform/base/Utf8.h"

namespace {

UINT g_codePage = CP_1252;
thread_local UINT t_codePage = 0;

}  // namespace

BOOL SetAnsiCodePage(UINT codePage)
{
    if (codePage != CP_1252 && codePage != CP_UTF8)
        return FALSE;
    g_codePage = codePage;
    return TRUE;
}

UINT GetACP()
{
    return t_codePage != 0 ? t_codePage : g_codePage;
}

BOOL SetThreadAnsiCodePage(UINT codePage)
{
    if (codePage != 0 && codePage != CP_1252 && codePage != CP_UTF8)
        return FALSE;
    t_codePage = codePage;
    return TRUE;
}

namespace {

// The text as UTF-8 and, with offsets, where each of its byte positions stands in characters.
std::string ToUtf8(const std::string& text, std::vector<int>* offsets)
{
    if (GetACP() != CP_UTF8) {
        // A byte a character.
        if (offsets) {
            offsets->resize(text.size() + 1);
            std::iota(offsets->begin(), offsets->end(), 0);
        }
        return Cp1252ToUtf8(text);
    }
    if (offsets)
        offsets->assign(text.size() + 1, 0);
    std::string out;
    out.reserve(text.size());
    int characters = 0;
    for (size_t pos = 0; pos < text.size(); ++characters) {
        const Utf8Char ch = DecodeUtf8Char(text.data() + pos, text.size() - pos);
        const auto length = static_cast<size_t>(ch.length);
        if (ch.valid)
            out.append(text, pos, length);
        else
            out += "\xEF\xBF\xBD";
        if (offsets)
            std::fill_n(offsets->begin() + static_cast<std::ptrdiff_t>(pos), length, characters);
        pos += length;
    }
    if (offsets)
        offsets->back() = characters;
    return out;
}

}  // namespace

std::string AnsiToUtf8(const std::string& text)
{
    return ToUtf8(text, nullptr);
}

std::string AnsiToUtf8(const std::string& text, std::vector<int>& characterOffsets)
{
    return ToUtf8(text, &characterOffsets);
}

std::string Utf8ToAnsi(const std::string& utf8)
{
    return GetACP() == CP_UTF8 ? AnsiToUtf8(utf8) : Utf8ToCp1252(utf8);
}
