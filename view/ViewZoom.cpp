// COrvantoView's zoom: the document laid out again at a scaled resolution, the reading place kept.

#include <algorithm>
#include <iterator>

#include "model/CTextRun.h"
#include "platform/gdi/DeviceResolution.h"
#include "platform/gdi/Gdi.h"
#include "view/COrvantoView.h"
#include "view/DocumentText.h"
#include "view/ViewCommands.h"

namespace {

// The steps of a browser's zoom menu.
constexpr int kZoomSteps[] = {50, 67, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300, 400};

}  // namespace

void COrvantoView::OnPrepareDC(CDC* dc)
{
    CScrollView::OnPrepareDC(dc);
    ApplyZoom(dc);
}

void COrvantoView::ApplyZoom(CDC* dc) const
{
    if (zoom == 100 || !dc)
        return;
    for (HDC hdc : {dc->m_hDC, dc->m_hAttribDC}) {
        if (!hdc)
            continue;
        SetLogPixelsY(hdc, 0);
        SetLogPixelsY(hdc, std::max(1, GetDeviceCaps(hdc, LOGPIXELSY) * zoom / 100));
    }
}

bool COrvantoView::SetZoom(int percent)
{
    percent = std::clamp(percent, kMinZoom, kMaxZoom);
    if (percent == zoom)
        return false;
    // The first run whose line shows at the top, by its place in the text, which a new layout keeps.
    const int top = GetScrollPosition().y;
    const std::vector<int> starts = RunTextStarts(layout);
    if (!keptTextAtTop) {
        for (int i = 0; i < layout.runs.GetSize(); ++i) {
            const auto& run = *static_cast<const CTextRun*>(layout.runs.GetAt(i));
            if (run.rect.bottom > top) {
                keptTextAtTop = starts[static_cast<size_t>(i)];
                break;
            }
        }
    }
    zoom = percent;
    laidOut = 0;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return true;
}

bool COrvantoView::ZoomBy(int steps)
{
    const int* step = std::lower_bound(std::begin(kZoomSteps), std::end(kZoomSteps), zoom);
    int at = static_cast<int>(step - std::begin(kZoomSteps));
    // Between two steps, a step up goes to the higher one, the one found.
    if (steps > 0 && (step == std::end(kZoomSteps) || *step != zoom))
        --steps;
    at = std::clamp(at + steps, 0, static_cast<int>(std::size(kZoomSteps)) - 1);
    return SetZoom(kZoomSteps[at]);
}

BOOL COrvantoView::OnMouseWheel(UINT flags, short delta, CPoint /*point*/)
{
    if (!(flags & MK_CONTROL) || baseUri.empty())
        return FALSE;
    if (ZoomBy(delta > 0 ? 1 : -1))
        ::SendMessageA(::GetParent(m_hWnd), WM_COMMAND, ID_VIEW_ZOOMED, 0);
    return TRUE;
}

void COrvantoView::ZoomLaidOut()
{
    if (!keptTextAtTop)
        return;
    const int kept = *keptTextAtTop;
    keptTextAtTop.reset();
    const std::vector<int> starts = RunTextStarts(layout);
    // The last run starting at or before the kept place holds it.
    for (int i = layout.runs.GetSize() - 1; i >= 0; --i) {
        if (starts[static_cast<size_t>(i)] <= kept) {
            const auto& run = *static_cast<const CTextRun*>(layout.runs.GetAt(i));
            ScrollToPositionWhenSized(POINT{0, run.rect.top});
            return;
        }
    }
}
