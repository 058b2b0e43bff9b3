// COrvantoView's finding: the matches of a text painted under it, the current one in view.

#include <algorithm>

#include "platform/window/CClientDC.h"
#include "view/COrvantoView.h"

int COrvantoView::FindText(const std::string& utf8)
{
    const int from = finding.Current() >= 0 ? finding.CurrentSpan().start : 0;
    finding.Reset(layout);
    finding.Clear();
    const int count = utf8.empty() ? 0 : finding.Find(utf8, from);
    ScrollToCurrentMatch();
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return count;
}

bool COrvantoView::FindNext(bool backward)
{
    const bool wrapped = finding.Step(backward);
    ScrollToCurrentMatch();
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return wrapped;
}

void COrvantoView::ClearFind()
{
    finding.Clear();
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void COrvantoView::ScrollToCurrentMatch()
{
    CClientDC dc(this);
    ApplyZoom(&dc);
    const std::vector<RECT> rects = finding.CurrentRects(&dc, layout);
    if (rects.empty())
        return;
    RECT client;
    GetClientRect(&client);
    const CPoint scroll = GetScrollPosition();
    const LONG top = rects.front().top;
    const LONG bottom = rects.back().bottom;
    // A match out of sight comes a third of the way down, with what leads to it above.
    if (top >= scroll.y && bottom <= scroll.y + client.bottom)
        return;
    ScrollToPosition(POINT{scroll.x, std::max<LONG>(0, top - client.bottom / 3)});
}

void COrvantoView::DrawMatches(CDC* dc)
{
    if (finding.Count() == 0)
        return;
    RECT clip{0, 0, 0, 0};
    dc->GetClipBox(&clip);
    std::vector<RECT> others;
    std::vector<RECT> current;
    finding.Rects(dc, layout, clip.top, clip.bottom, others, current);
    for (const RECT& rect : others)
        dc->FillSolidRect(&rect, kMatchColor);
    for (const RECT& rect : current)
        dc->FillSolidRect(&rect, kCurrentMatchColor);
}
