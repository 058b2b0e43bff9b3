#include "model/CTextRun.h"
#include "platform/base/Win32Types.h"
#include "view/COrvantoView.h"

void COrvantoView::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
    // Where the pointer is now, as the hover tracking sees it; the message's point is not used.
    CTextRun* hit = nullptr;
    if (layout.HitTest(PointerInDocument(), &hit)) {
        const UINT code = OpenHyperlink(hit->linkTarget, SW_SHOW);
        if (code <= 32)
            ReportHyperlinkError(code);
    }
    Default();
}
