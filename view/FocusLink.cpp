#include <algorithm>

#include "layout/DrawRuns.h"
#include "model/CTextRun.h"
#include "model/DeleteRuns.h"
#include "platform/base/Rect.h"
#include "platform/window/FocusRect.h"
#include "view/COrvantoView.h"

namespace {

const CTextRun& LinkRun(const CMarkupLayout& layout, int index)
{
    return *static_cast<const CTextRun*>(layout.links.GetAt(index));
}

}  // namespace

void COrvantoView::OnSetFocus(CWnd* lost)
{
    hasFocus = 1;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    // Shift+Tab comes in at the last link, Tab at the view itself; the focus coming back with
    // the dialog (after a message box) finds the link it left.
    if (lost) {
        const int links = static_cast<int>(documentLinks.size());
        FocusLink(GetKeyState(VK_SHIFT) < 0 && links > 0 ? links - 1 : -1);
    }
    NotifyAccessibleFocus(m_hWnd);
    Default();
}

void COrvantoView::OnKillFocus(CWnd* /*gaining*/)
{
    hasFocus = 0;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    NotifyAccessibleFocus(m_hWnd);
    Default();
}

void COrvantoView::FocusLink(int link)
{
    focusedLink = link >= 0 && link < static_cast<int>(documentLinks.size()) ? link : -1;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    NotifyAccessibleFocus(m_hWnd);
    if (focusedLink < 0)
        return;
    RECT bounds{0, 0, 0, 0};
    for (const RECT& rect : LinkLineRects(layout, documentLinks[focusedLink]))
        UnionRect(&bounds, &bounds, &rect);
    RECT client;
    GetClientRect(&client);
    const CPoint scroll = GetScrollPosition();
    int top = scroll.y;
    if (bounds.bottom > top + client.bottom)
        top = bounds.bottom - client.bottom;
    top = std::min<int>(top, bounds.top);
    if (top != scroll.y)
        ScrollToPosition(POINT{scroll.x, top});
}

void COrvantoView::OpenDocumentLink(int link)
{
    if (link < 0 || link >= static_cast<int>(documentLinks.size()))
        return;
    const UINT code = OpenHyperlink(LinkRun(layout, documentLinks[link].firstLink).linkTarget, SW_SHOW);
    if (code <= 32)
        ReportHyperlinkError(code);
}

void COrvantoView::DrawFocus(CDC* dc)
{
    if (!hasFocus)
        return;
    if (focusedLink < 0) {
        RECT client;
        GetClientRect(&client);
        const CPoint scroll = GetScrollPosition();
        OffsetRect(&client, scroll.x, scroll.y);
        DrawThemeFocus(m_hWnd, dc->m_hDC, &client);
        return;
    }
    const DocumentLink& link = documentLinks[focusedLink];
    // Painted again over the runs as they are drawn hot, whatever the pointer does.
    CObArray lit;
    for (int i = link.firstLink; i < link.firstLink + link.linkCount; ++i) {
        const CTextRun& run = LinkRun(layout, i);
        auto* copy = new CTextRun(run);
        copy->hot = 1;
        lit.Add(copy);
        dc->FillSolidRect(&run.rect, backColor);
    }
    DrawRuns(dc, lit, hotColor, hotUnderline);
    DeleteRuns(&lit);
    for (const RECT& rect : LinkLineRects(layout, link))
        DrawFocusRect(dc->m_hDC, &rect);
}
