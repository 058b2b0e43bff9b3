#include "view/COrvantoView.h"

#include "platform/base/Rect.h"

void COrvantoView::LayOutToClient(CDC* dc)
{
    CSize client;
    CSize bars;
    GetTrueClientSize(client, bars);
    RECT rect{0, 0, client.cx, client.cy};
    InflateRect(&rect, -5, -5);
    docWidth = client.cx;
    docHeight = layout.Layout(dc, markup, baseStyle, rect, 0, markupEncoding);
    // The vertical bar that the height calls for covers the right of every line, where no
    // horizontal bar could reach: the lines are broken again for the width it leaves.
    if (docHeight > client.cy && client.cx > bars.cx) {
        rect = RECT{0, 0, client.cx - bars.cx, client.cy};
        InflateRect(&rect, -5, -5);
        docWidth = client.cx - bars.cx;
        docHeight = layout.Layout(dc, markup, baseStyle, rect, 0, markupEncoding);
    }
    laidOut = 1;
    SetScrollSizes(MM_TEXT, CSize(rect.right - rect.left - 10, docHeight), sizeDefault, sizeDefault);
}
