#include "platform/base/AnsiCodePage.h"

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

std::string AnsiToUtf8(const std::string& text)
{
    if (GetACP() != CP_UTF8)
        return Cp1252ToUtf8(text);
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const Utf8Char ch = DecodeUtf8Char(text.data() + pos, text.size() - pos);
        if (ch.valid)
            out.append(text, pos, static_cast<size_t>(ch.length));
        else
            out += "\xEF\xBF\xBD";
        pos += static_cast<size_t>(ch.length);
    }
    return out;
}

std::string Utf8ToAnsi(const std::string& utf8)
{
    return GetACP() == CP_UTF8 ? AnsiToUtf8(utf8) : Utf8ToCp1252(utf8);
}
