#include "app/MarkupFile.h"

#include <cstring>
#include <string>
#include <utility>

#include "markup/MarkupEncoding.h"
#include "platform/base/ReadWholeFile.h"

CMarkupFile::CMarkupFile(const CString& fileName, EncodingChoice choice) : name(fileName), encodingChoice(choice)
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
    encoding = ChooseMarkupEncoding(encodingChoice, markup, &bomLength);
    if (bomLength > 0)
        markup = markup.Mid(bomLength);
    return TRUE;
}

BOOL CMarkupFile::CanChange() const
{
    return name != "-";
}

CString CMarkupFile::Caption() const
{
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
