#include <algorithm>

#include "view/COrvantoView.h"

UINT COrvantoView::OnGetDlgCode(const MSG* key)
{
    UINT code = DLGC_WANTARROWS;
    if (!key)
        return code;
    const int links = static_cast<int>(documentLinks.size());
    // Tab stays in the view while there is a link to go to; the last one lets it go on.
    if (key->wParam == VK_TAB) {
        const bool backward = GetKeyState(VK_SHIFT) < 0;
        if (backward ? focusedLink >= 0 : focusedLink + 1 < links)
            code |= DLGC_WANTTAB;
    }
    // Without a focused link Enter stays the default button's.
    if (key->wParam == VK_RETURN && focusedLink >= 0)
        code |= DLGC_WANTMESSAGE;
    return code;
}

void COrvantoView::OnKeyDown(UINT key, UINT /*repeatCount*/, UINT /*flags*/)
{
    RECT client;
    GetClientRect(&client);
    const int line = std::max(1, lineHeight);
    switch (key) {
    case VK_TAB:
        FocusLink(GetKeyState(VK_SHIFT) < 0 ? focusedLink - 1 : focusedLink + 1);
        break;
    case VK_RETURN:
    case VK_SPACE:
        OpenDocumentLink(focusedLink);
        break;
    case VK_UP:
        ScrollBy(-line);
        break;
    case VK_DOWN:
        ScrollBy(line);
        break;
    case VK_PRIOR:
        ScrollBy(-std::max(1, client.bottom - line));
        break;
    case VK_NEXT:
        ScrollBy(std::max(1, client.bottom - line));
        break;
    case VK_HOME:
        ScrollToPosition(POINT{GetScrollPosition().x, 0});
        break;
    case VK_END:
        ScrollToPosition(POINT{GetScrollPosition().x, totalSize.cy});
        break;
    default:
        break;
    }
    Default();
}

void COrvantoView::ScrollBy(int dy)
{
    const CPoint scroll = GetScrollPosition();
    ScrollToPosition(POINT{scroll.x, scroll.y + dy});
}
