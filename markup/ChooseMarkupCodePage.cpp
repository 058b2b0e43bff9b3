#include "markup/ChooseMarkupCodePage.h"

#include <cstring>

#include "platform/base/AnsiCodePage.h"
#include "platform/base/Utf8.h"

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr int kByteOrderMarkLength = 3;

bool HasNonAscii(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return true;
    }
    return false;
}

}  // namespace

UINT ChooseMarkupCodePage(CodePageChoice choice, const CString& markup, int* bomLength)
{
    const bool bom = markup.GetLength() >= kByteOrderMarkLength &&
                     std::memcmp(static_cast<LPCSTR>(markup), kByteOrderMark, kByteOrderMarkLength) == 0;
    UINT codePage = CP_1252;
    if (choice == CodePageChoice::Utf8)
        codePage = CP_UTF8;
    else if (choice == CodePageChoice::Auto && (bom || (HasNonAscii(markup) &&
                                                          IsValidUtf8(markup, static_cast<size_t>(markup.GetLength())))))
        codePage = CP_UTF8;
    if (bomLength)
        *bomLength = codePage == CP_UTF8 && bom ? kByteOrderMarkLength : 0;
    return codePage;
}
