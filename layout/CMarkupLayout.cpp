#include "layout/CMarkupLayout.h"

#include <climits>
#include <utility>

#include "layout/DrawRuns.h"
#include "layout/FindVisibleRuns.h"
#include "layout/LayoutMarkup.h"
#include "model/CTextRun.h"
#include "model/DeleteRuns.h"
#include "platform/base/Rect.h"
#include "platform/gdi/CDC.h"

CMarkupLayout::~CMarkupLayout()
{
    DeleteRuns(&runs);
}

int CMarkupLayout::Layout(CDC* dc, const CString& markup, const CTextStyle& baseStyle, const RECT& layoutRect,
                          int defaultAlignment, TextEncoding markupEncoding, MarkupFormat format)
{
    bool complete = true;
    return LayoutUntil(dc, markup, baseStyle, layoutRect, defaultAlignment, markupEncoding, format, LayoutLimit{},
                       &complete);
}

int CMarkupLayout::LayoutUntil(CDC* dc, const CString& markup, const CTextStyle& baseStyle, const RECT& layoutRect,
                               int defaultAlignment, TextEncoding markupEncoding, MarkupFormat format,
                               const LayoutLimit& limit, bool* complete)
{
    DeleteRuns(&runs);
    links.SetSize(0, -1);
    hot_ = nullptr;
    anchors.clear();
    encoding = markupEncoding;
    return LayoutMarkupUntil(dc, markup, encoding, baseStyle, layoutRect, defaultAlignment, runs, &links, format,
                             &anchors, limit, complete);
}

void CMarkupLayout::Replace(CMarkupLayout& other)
{
    DeleteRuns(&runs);
    runs = std::move(other.runs);
    links = std::move(other.links);
    anchors = std::move(other.anchors);
    other.runs.SetSize(0, -1);
    other.links.SetSize(0, -1);
    other.anchors.clear();
    encoding = other.encoding;
    hot_ = nullptr;
    other.hot_ = nullptr;
}

bool CMarkupLayout::FindAnchor(const CString& name, int* top) const
{
    const LayoutAnchor* anchor = FindLayoutAnchor(anchors, name);
    if (anchor && top)
        *top = anchor->top;
    return anchor != nullptr;
}

void CMarkupLayout::Draw(CDC* dc, COLORREF hotColor, BYTE hotUnderline)
{
    const CTextEncodingScope reading(dc, encoding);
    DrawRuns(dc, runs, hotColor, hotUnderline);
}

// Links are listed in the order of their lines, so only the lines that reach the point's row are
// looked at: the cost of a hover does not grow with the document.
bool CMarkupLayout::HitTest(const POINT& point, CTextRun** hit) const
{
    // No run reaches below the last row, so none holds a point on it.
    if (point.y == INT_MAX)
        return false;
    const RunSpan span = FindVisibleRuns(links, point.y, point.y + 1);
    for (int i = span.first; i < span.end; ++i) {
        *hit = static_cast<CTextRun*>(links.GetAt(i));
        if (PtInRect(&(*hit)->rect, point))
            return true;
    }
    return false;
}

bool CMarkupLayout::SetHotLink(CTextRun* hotRun, RECT* changed)
{
    bool result = false;
    const auto set = [&](CTextRun* run, BYTE wanted) {
        if (!run || run->hot == wanted)
            return;
        run->hot = wanted;
        UnionRect(changed, changed, &run->rect);
        result = true;
    };
    if (hot_ != hotRun)
        set(hot_, 0);
    set(hotRun, 1);
    hot_ = hotRun;
    return result;
}
