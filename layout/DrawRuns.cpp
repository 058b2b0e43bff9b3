#include "layout/DrawRuns.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "layout/FindVisibleRuns.h"
#include "model/CTextRun.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/FontSelection.h"
#include "platform/gdi/Gdi.h"

namespace {

// The device's text colour from before the first Set; it comes back at Restore, or on leaving
// scope when an exception ends painting early.
class SavedTextColor {
public:
    explicit SavedTextColor(CDC* dc) : dc_(dc) {}
    SavedTextColor(const SavedTextColor&) = delete;
    SavedTextColor& operator=(const SavedTextColor&) = delete;
    // A device context takes the colour before it tells its backend, so a backend that fails to
    // record the change has the colour back all the same.
    ~SavedTextColor()
    {
        try {
            Restore();
        } catch (...) {
        }
    }

    void Set(COLORREF color)
    {
        const COLORREF displaced = dc_->SetTextColor(color);
        if (!holds_)
            saved_ = displaced;
        holds_ = true;
    }
    void Restore()
    {
        if (std::exchange(holds_, false))
            dc_->SetTextColor(saved_);
    }

private:
    CDC* dc_;
    bool holds_ = false;
    COLORREF saved_ = 0;
};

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
    FontSelection fonts(dc);
    SavedTextColor color(dc);
    for (int i = span.first; i < span.end; ++i) {
        const auto& run = *static_cast<CTextRun*>(runs[i]);
        if (clipped && !Meets(run.rect, clip))
            continue;
        if (run.rule) {
            dc->FillSolidRect(&run.rect, run.style->color);
            continue;
        }
        const CTextStyle style = PaintStyle(run, hotColor, hotUnderline);
        if (style.highlight != CTextStyle::kNoHighlight)
            dc->FillSolidRect(&run.rect, style.highlight);
        fonts.Select(std::unique_ptr<CFont>(style.CreateStyleFont(dc)));
        color.Set(style.color);
        PaintText(dc, run);
    }
    // The last font is deleted only after the device has its own font and colour back.
    fonts.RestoreDeviceFont();
    color.Restore();
    fonts.Release();
}
