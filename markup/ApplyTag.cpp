#include "markup/ApplyTag.h"

#include <cstddef>

#include "markup/ApplyFontSize.h"
#include "markup/ParseAttributes.h"
#include "markup/ParseColorValue.h"
#include "platform/base/CStringArray.h"

namespace {

struct ReaderState {
    CTextStyle& currentStyle;
    CObArray& styleStack;
    BYTE& breakPending;
    short& alignment;
    int defaultAlignment;
    BYTE atLineStart;
    CString& linkTarget;
};

char Fold(char ch)
{
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

// A tag shorter than the keyword never matches.
template <std::size_t N>
bool StartsWith(const CString& tag, const char (&keyword)[N])
{
    if (tag.GetLength() < static_cast<int>(N - 1))
        return false;
    for (std::size_t i = 0; i + 1 < N; ++i) {
        if (Fold(tag[static_cast<int>(i)]) != Fold(keyword[i]))
            return false;
    }
    return true;
}

// Equal to the keyword with ASCII letters folded. Tags hold no NUL, so equal means equally long:
// the length, compared first, passes over most keywords at once.
template <std::size_t N>
bool Is(const CString& tag, const char (&keyword)[N])
{
    return tag.GetLength() == static_cast<int>(N - 1) && StartsWith(tag, keyword);
}

short LowBits(int value)
{
    return static_cast<short>(static_cast<unsigned short>(value & 0xFFFF));
}

// Ends the line only when some text stands on it.
void SoftBreak(ReaderState& s)
{
    if (!s.atLineStart)
        s.breakPending = 1;
}

void ApplyParagraph(const CString& tag, ReaderState& s)
{
    SoftBreak(s);
    if (tag.GetLength() == 1)
        return;
    CStringArray names, values;
    ParseAttributes(tag.Mid(2), names, values);
    for (int i = 0; i < names.GetSize(); ++i) {
        if (!Is(names[i], "align"))
            continue;
        if (Is(values[i], "left"))
            s.alignment = 0;
        else if (Is(values[i], "center"))
            s.alignment = 1;
        else if (Is(values[i], "right"))
            s.alignment = 2;
    }
}

void ApplyHyperlink(const CString& tag, ReaderState& s)
{
    if (tag.GetLength() == 1)
        return;
    CStringArray names, values;
    ParseAttributes(tag.Mid(2), names, values);
    for (int i = 0; i < names.GetSize(); ++i) {
        if (Is(names[i], "href"))
            s.linkTarget = values[i];
    }
}

void ApplyFont(const CString& tag, ReaderState& s)
{
    s.styleStack.Add(new CTextStyle(s.currentStyle));
    CStringArray names, values;
    ParseAttributes(tag.Mid(4), names, values);
    for (int i = 0; i < names.GetSize(); ++i) {
        const CString& value = values[i];
        if (value.IsEmpty())
            continue;
        if (Is(names[i], "face"))
            s.currentStyle.face = value;
        else if (Is(names[i], "size"))
            ApplyFontSize(value, s.currentStyle);
        else if (Is(names[i], "color"))
            ParseColorValue(value, s.currentStyle.color);
    }
}

void ApplyClosingFont(ReaderState& s)
{
    const int top = s.styleStack.GetSize() - 1;
    if (top < 0)
        return;
    CObject* saved = s.styleStack[top];
    s.currentStyle = *static_cast<CTextStyle*>(saved);
    delete saved;
    s.styleStack.RemoveAt(top);
}

}  // namespace

// The tests run in this order and the first that holds decides.
void ApplyTag(CString& tag, CTextStyle& currentStyle, CObArray& styleStack, BYTE& breakPending,
              short& alignment, int defaultAlignment, BYTE atLineStart, CString& linkTarget)
{
    ReaderState s{currentStyle, styleStack, breakPending, alignment, defaultAlignment, atLineStart, linkTarget};
    tag.TrimLeft();
    tag.TrimRight();
    if (Is(tag, "b") || Is(tag, "strong"))
        currentStyle.bold = 1;
    else if (Is(tag, "/b") || Is(tag, "/strong"))
        currentStyle.bold = 0;
    else if (Is(tag, "i"))
        currentStyle.italic = 1;
    else if (Is(tag, "/i"))
        currentStyle.italic = 0;
    else if (Is(tag, "em"))
        currentStyle.italic = 1;
    else if (Is(tag, "/em"))
        currentStyle.italic = 0;
    else if (Is(tag, "u"))
        currentStyle.underline = 1;
    else if (Is(tag, "/u"))
        currentStyle.underline = 0;
    else if (Is(tag, "br"))
        breakPending = 1;
    else if (StartsWith(tag, "p"))
        ApplyParagraph(tag, s);
    else if (Is(tag, "/p")) {
        SoftBreak(s);
        alignment = LowBits(defaultAlignment);
    } else if (Is(tag, "center")) {
        SoftBreak(s);
        alignment = 1;
    } else if (Is(tag, "/center")) {
        SoftBreak(s);
        alignment = LowBits(defaultAlignment);
    } else if (StartsWith(tag, "a"))
        ApplyHyperlink(tag, s);
    else if (StartsWith(tag, "/a"))
        linkTarget.Empty();
    else if (StartsWith(tag, "font"))
        ApplyFont(tag, s);
    else if (StartsWith(tag, "/font"))
        ApplyClosingFont(s);
}
