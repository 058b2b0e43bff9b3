#include "layout/DrawRuns.h"

#include <algorithm>

#include "layout/FindVisibleRuns.h"
#include "model/CTextRun.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/Gdi.h"

namespace {

CTextStyle PaintStyle(const CTextRun& run, COLORREF hotColor, BYTE hotUnderline)
{
    CTextStyle style(*run.style);
    if (run.hot) {
        style.color = hotColor;
        style.underline = hotUnderline;
    }
    return style;
}

void PaintText(CDC* dc, const CTextRun& run)
{
    RECT rect = run.rect;
    const UINT direction = run.bidiLevel % 2 ? DT_RTLREADING : 0;
    dc->DrawTextA(run.text, run.text.GetLength(), &rect, DT_SINGLELINE | DT_NOPREFIX | direction);
}

bool Meets(const RECT& rect, const RECT& clip)
{
    return std::max(rect.left, clip.left) < std::min(rect.right, clip.right) &&
           std::max(rect.top, clip.top) < std::min(rect.bottom, clip.bottom);
}

}  // namespace

// A run draws nothing outside its rectangle, so the runs that miss the device's clip are left
// out, pixels unchanged; the others keep the whole protocol, from the first run painted.
void DrawRuns(CDC* dc, const CObArray& runs, COLORREF hotColor, BYTE hotUnderline)
{
    dc->SetBkMode(TRANSPARENT);
    RECT clip{0, 0, 0, 0};
    const bool clipped = dc->GetClipBox(&clip) != ERROR;
    const RunSpan span = clipped ? FindVisibleRuns(runs, clip.top, clip.bottom) : RunSpan{0, runs.GetSize()};
    CFont* previousFont = nullptr;
    CFont* savedFont = nullptr;
    COLORREF savedColor = 0;
    for (int i = span.first; i < span.end; ++i) {
        const auto& run = *static_cast<CTextRun*>(runs[i]);
        if (clipped && !Meets(run.rect, clip))
            continue;
        const bool first = !previousFont;
        const CTextStyle style = PaintStyle(run, hotColor, hotUnderline);
        CFont* font = style.CreateStyleFont(dc);
        CFont* displaced = dc->SelectObject(font);
        // The device's own font is the first one displaced; a font that could not be made
        // displaces nothing.
        if (!savedFont)
            savedFont = displaced;
        delete previousFont;
        const COLORREF displacedColor = dc->SetTextColor(style.color);
        if (first)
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
