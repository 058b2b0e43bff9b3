#include "model/CTextRun.h"
#include "platform/Win32Types.h"
#include "view/COrvantoView.h"

void COrvantoView::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
    // Where the pointer is now, in document coordinates, as the hover tracking sees it.
    POINT point{0, 0};
    GetCursorPos(&point);
    ScreenToClient(&point);
    const CPoint scroll = GetScrollPosition();
    point.x += scroll.x;
    point.y += scroll.y;
    CTextRun* hit = nullptr;
    if (layout.HitTest(point, &hit)) {
        const UINT code = OpenHyperlink(hit->linkTarget, SW_SHOW);
        if (code <= 32)
            ReportHyperlinkError(code);
    }
    Default();
}
