#include "markup/AddTextPiece.h"

#include "model/CTextRun.h"

namespace {

// The character an entity name stands for, or 0 when it stands for nothing.
char EntityCharacter(const CString& text, int nameStart, int nameEnd)
{
    const int length = nameEnd - nameStart;
    if (length < 2 || length > 4)
        return 0;
    const CString name = text.Mid(nameStart, length);
    if (name.CompareNoCase("quot") == 0)
        return '"';
    if (name.CompareNoCase("lt") == 0)
        return '<';
    if (name.CompareNoCase("gt") == 0)
        return '>';
    if (name.CompareNoCase("amp") == 0)
        return '&';
    return 0;
}

}  // namespace

// One pass from left to right. Decoding the first span leaves no '&' before it, so the next
// span starts at the next '&' of the text, or at the '&' that "&amp;" just produced: the same
// result as searching the whole text again after every replacement.
CString DecodeEntities(const CString& text)
{
    if (text.Find('&') < 0)
        return text;
    CString out;
    int pos = 0;
    bool pendingAmpersand = false;
    for (;;) {
        int nameStart = pos;
        int spanStart = pos;
        if (!pendingAmpersand) {
            spanStart = text.Find('&', pos);
            if (spanStart < 0) {
                out += text.Mid(pos);
                return out;
            }
            out += text.Mid(pos, spanStart - pos);
            nameStart = spanStart + 1;
        }
        const int semicolon = text.Find(';', nameStart);
        if (semicolon < 0) {
            if (pendingAmpersand)
                out += '&';
            out += text.Mid(spanStart);
            return out;
        }
        const char replacement = EntityCharacter(text, nameStart, semicolon);
        pos = semicolon + 1;
        pendingAmpersand = replacement == '&';
        if (replacement && !pendingAmpersand)
            out += replacement;
    }
}

bool AddTextPiece(CObArray& pieces, const CString& text, const CTextStyle& style, int alignment,
                  const CString& linkTarget)
{
    if (text.IsEmpty())
        return false;
    auto* piece = new CTextRun;
    piece->text = DecodeEntities(text);
    piece->style = style;
    piece->alignment = static_cast<short>(static_cast<unsigned short>(alignment & 0xFFFF));
    piece->linkTarget = linkTarget;
    pieces.Add(piece);
    return true;
}
