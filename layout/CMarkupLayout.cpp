#include "layout/CMarkupLayout.h"

#include "layout/DrawRuns.h"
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
    DeleteRuns(&runs);
    links.SetSize(0, -1);
    anchors.clear();
    encoding = markupEncoding;
    return LayoutMarkup(dc, markup, encoding, baseStyle, layoutRect, defaultAlignment, runs, &links, format,
                        &anchors);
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

bool CMarkupLayout::HitTest(const POINT& point, CTextRun** hit) const
{
    for (int i = 0; i < links.GetSize(); ++i) {
        *hit = static_cast<CTextRun*>(links.GetAt(i));
        if (PtInRect(&(*hit)->rect, point))
            return true;
    }
    return false;
}

bool CMarkupLayout::SetHotLink(CTextRun* hotRun, RECT* changed)
{
    bool result = false;
    for (int i = 0; i < links.GetSize(); ++i) {
        auto* run = static_cast<CTextRun*>(links.GetAt(i));
        const BYTE wanted = run == hotRun ? 1 : 0;
        if (run->hot == wanted)
            continue;
        run->hot = wanted;
        UnionRect(changed, changed, &run->rect);
        result = true;
    }
    return result;
}
