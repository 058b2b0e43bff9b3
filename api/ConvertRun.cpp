#include "api/ConvertRun.h"

orvanto::Rect ConvertRect(const RECT& rect)
{
    return orvanto::Rect{static_cast<int>(rect.left), static_cast<int>(rect.top), static_cast<int>(rect.right),
                         static_cast<int>(rect.bottom)};
}

orvanto::Run ConvertRun(const CTextRun& run)
{
    orvanto::Run converted;
    converted.text.assign(static_cast<LPCSTR>(run.text), static_cast<size_t>(run.text.GetLength()));
    converted.face.assign(static_cast<LPCSTR>(run.style->face), static_cast<size_t>(run.style->face.GetLength()));
    converted.pointSize = run.style->pointSize;
    converted.bold = run.style->bold != 0;
    converted.italic = run.style->italic != 0;
    converted.underline = run.style->underline != 0;
    converted.color = orvanto::Color{GetRValue(run.style->color), GetGValue(run.style->color), GetBValue(run.style->color)};
    converted.htmlSize = run.style->htmlSize;
    // The reader gives only 0, 1 and 2.
    converted.alignment = static_cast<orvanto::Alignment>(run.alignment);
    converted.rect = ConvertRect(run.rect);
    converted.ascent = run.ascent;
    converted.line = run.lineIndex;
    converted.link.assign(static_cast<LPCSTR>(run.linkTarget), static_cast<size_t>(run.linkTarget.GetLength()));
    converted.hot = run.hot != 0;
    return converted;
}

COLORREF ConvertColor(orvanto::Color color)
{
    return RGB(color.red, color.green, color.blue);
}
