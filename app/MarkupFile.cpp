#include "app/MarkupFile.h"

#include <cstring>
#include <string>
#include <utility>

#include "markup/HtmlEncoding.h"
#include "markup/MarkupEncoding.h"
#include "markup/ReadHtml.h"
#include "platform/base/ReadWholeFile.h"

CMarkupFile::CMarkupFile(const CString& fileName, EncodingChoice choice, std::optional<MarkupFormat> formatChoice)
    : name(fileName), encodingChoice(choice),
      format(formatChoice.value_or(FormatOfFileName(static_cast<const char*>(fileName))))
{
}

BOOL CMarkupFile::Read(CString& reason)
{
    CString bytes;
    std::string why;
    if (!ReadWholeFile(static_cast<LPCSTR>(name), bytes, why)) {
        reason = why.c_str();
        return FALSE;
    }
    markup = std::move(bytes);
    int bomLength = 0;
    encoding = format == MarkupFormat::Html ? ChooseHtmlEncoding(encodingChoice, markup, &bomLength)
                                            : ChooseMarkupEncoding(encodingChoice, markup, &bomLength);
    if (bomLength > 0)
        markup = markup.Mid(bomLength);
    if (format == MarkupFormat::Html) {
        const CString found = HtmlTitle(markup, encoding);
        const std::string utf8 = ToUtf8(encoding, std::string(static_cast<const char*>(found), found.GetLength()));
        title = CString(utf8.data(), static_cast<int>(utf8.size()));
    }
    return TRUE;
}

BOOL CMarkupFile::CanChange() const
{
    return name != "-";
}

CString CMarkupFile::Caption() const
{
    if (!title.IsEmpty())
        return title + " - Orvanto";
    if (!CanChange())
        return "Standard input - Orvanto";
    const char* text = name;
    const char* end = text + std::strlen(text);
    // A trailing slash names the same file.
    while (end - text > 1 && end[-1] == '/')
        --end;
    const char* start = end;
    while (start > text && start[-1] != '/')
        --start;
    return CString(start, static_cast<int>(end - start)) + " - Orvanto";
}
