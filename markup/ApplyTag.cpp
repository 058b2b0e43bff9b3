#include "markup/ApplyTag.h"

#include <cstddef>
#include <memory>

#include "markup/ApplyFontSize.h"
#include "markup/ParseAttributes.h"
#include "markup/ParseColorValue.h"
#include "markup/Trimmed.h"
#include "model/DeleteRuns.h"

namespace {

char Fold(char ch)
{
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

// A tag shorter than the keyword never matches.
template <std::size_t N>
bool StartsWith(std::string_view tag, const char (&keyword)[N])
{
    if (tag.size() < N - 1)
        return false;
    for (std::size_t i = 0; i + 1 < N; ++i) {
        if (Fold(tag[i]) != Fold(keyword[i]))
            return false;
    }
    return true;
}

// Equal to the keyword with ASCII letters folded. The length, compared first, passes over most
// keywords at once.
template <std::size_t N>
bool Is(std::string_view tag, const char (&keyword)[N])
{
    return tag.size() == N - 1 && StartsWith(tag, keyword);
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

void ApplyParagraph(std::string_view tag, ReaderState& s)
{
    SoftBreak(s);
    if (tag.size() == 1)
        return;
    const std::string_view text = tag.substr(2);
    Attribute attribute;
    for (std::size_t pos = 0; NextAttribute(text, pos, attribute);) {
        if (!Is(attribute.name, "align"))
            continue;
        if (Is(attribute.value, "left"))
            s.alignment = 0;
        else if (Is(attribute.value, "center"))
            s.alignment = 1;
        else if (Is(attribute.value, "right"))
            s.alignment = 2;
    }
}

void ApplyHyperlink(std::string_view tag, ReaderState& s)
{
    if (tag.size() == 1)
        return;
    const std::string_view text = tag.substr(2);
    Attribute attribute;
    for (std::size_t pos = 0; NextAttribute(text, pos, attribute);) {
        if (Is(attribute.name, "href"))
            s.linkTarget = CString(attribute.value.data(), static_cast<int>(attribute.value.size()));
    }
}

void ApplyFont(std::string_view tag, ReaderState& s)
{
    // The stack owns the copy only once it holds it.
    auto saved = std::make_unique<CTextStyle>(s.currentStyle);
    s.styleStack.Add(saved.get());
    saved.release();
    const std::string_view text = tag.substr(4);
    Attribute attribute;
    for (std::size_t pos = 0; NextAttribute(text, pos, attribute);) {
        const std::string_view value = attribute.value;
        if (value.empty())
            continue;
        if (Is(attribute.name, "face"))
            s.currentStyle.face = CString(value.data(), static_cast<int>(value.size()));
        else if (Is(attribute.name, "size"))
            ApplyFontSize(value, s.currentStyle);
        else if (Is(attribute.name, "color"))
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

ReaderState::ReaderState(const CTextStyle& baseStyle, int baseAlignment)
    : currentStyle(baseStyle), alignment(LowBits(baseAlignment)), defaultAlignment(baseAlignment)
{
}

ReaderState::~ReaderState()
{
    DeleteRuns(&styleStack);
}

// The tests of a tag, in order, the first that holds deciding: b, strong, /b, /strong, i, /i,
// em, /em, u, /u, br, a start of p, /p, center, /center, a start of a, a start of /a, a start of
// font, a start of /font. No two of them pass for one first letter (after the slash, for the
// closing ones), so the letter picks the few that may pass.
void ApplyTag(std::string_view text, ReaderState& state)
{
    const std::string_view tag = Trimmed(text);
    if (tag.empty())
        return;
    const bool closing = tag[0] == '/';
    if (closing && tag.size() == 1)
        return;
    CTextStyle& style = state.currentStyle;
    switch (Fold(tag[closing ? 1 : 0])) {
    case 'b':
        if (Is(tag, "b"))
            style.bold = 1;
        else if (Is(tag, "/b"))
            style.bold = 0;
        else if (Is(tag, "br"))
            state.breakPending = 1;
        break;
    case 's':
        if (Is(tag, "strong"))
            style.bold = 1;
        else if (Is(tag, "/strong"))
            style.bold = 0;
        break;
    case 'i':
        if (Is(tag, "i"))
            style.italic = 1;
        else if (Is(tag, "/i"))
            style.italic = 0;
        break;
    case 'e':
        if (Is(tag, "em"))
            style.italic = 1;
        else if (Is(tag, "/em"))
            style.italic = 0;
        break;
    case 'u':
        if (Is(tag, "u"))
            style.underline = 1;
        else if (Is(tag, "/u"))
            style.underline = 0;
        break;
    case 'p':
        if (!closing)
            ApplyParagraph(tag, state);
        else if (Is(tag, "/p")) {
            SoftBreak(state);
            state.alignment = LowBits(state.defaultAlignment);
        }
        break;
    case 'c':
        if (Is(tag, "center")) {
            SoftBreak(state);
            state.alignment = 1;
        } else if (Is(tag, "/center")) {
            SoftBreak(state);
            state.alignment = LowBits(state.defaultAlignment);
        }
        break;
    case 'a':
        if (!closing)
            ApplyHyperlink(tag, state);
        else
            state.linkTarget.Empty();
        break;
    case 'f':
        if (StartsWith(tag, "font"))
            ApplyFont(tag, state);
        else if (StartsWith(tag, "/font"))
            ApplyClosingFont(state);
        break;
    default:
        break;
    }
}
