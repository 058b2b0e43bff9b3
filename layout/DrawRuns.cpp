#include "layout/DrawRuns.h"

#include "model/CTextRun.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/Gdi.h"

namespace {

CTextStyle PaintStyle(const CTextRun& run, COLORREF hotColor, BYTE hotUnderline)
{
    CTextStyle style(run.style);
    if (run.hot) {
        style.color = hotColor;
        style.underline = hotUnderline;
    }
    return style;
}

void PaintText(CDC* dc, const CTextRun& run)
{
    RECT rect = run.rect;
    dc->DrawTextA(run.text, run.text.GetLength(), &rect, DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace

void DrawRuns(CDC* dc, const CObArray& runs, COLORREF hotColor, BYTE hotUnderline)
{
    dc->SetBkMode(TRANSPARENT);
    CFont* previousFont = nullptr;
    CFont* savedFont = nullptr;
    COLORREF savedColor = 0;
    for (int i = 0; i < runs.GetSize(); ++i) {
        const auto& run = *static_cast<CTextRun*>(runs[i]);
        const CTextStyle style = PaintStyle(run, hotColor, hotUnderline);
        CFont* font = style.CreateStyleFont(dc);
        CFont* displaced = dc->SelectObject(font);
        // The device's own font is the first one displaced; a font that could not be made
        // displaces nothing.
        if (!savedFont)
            savedFont = displaced;
        delete previousFont;
        const COLORREF displacedColor = dc->SetTextColor(style.color);
        if (i == 0)
            savedColor = displacedColor;
        PaintText(dc, run);
        previousFont = font;
    }
    if (!previousFont)
        return;
    if (savedFont)
        dc->SelectObject(savedFont);
    dc->SetTextColor(savedColor);
    delete previousFont;
}
