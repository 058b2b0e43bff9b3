#include "tools/RenderDocument.h"

#include "model/CTextRun.h"
#include "platform/base/Rect.h"
#include "platform/gdi/SysColor.h"
#include "view/HotLinkStyle.h"

int LayOutAsView(CDC* dc, const CString& markup, TextEncoding encoding, int width, int height, CMarkupLayout& layout,
                 MarkupFormat format)
{
    RECT layoutRect{0, 0, width, height};
    InflateRect(&layoutRect, -5, -5);
    return layout.Layout(dc, markup, CTextStyle(), layoutRect, 0, encoding, format);
}

void HoverAsView(CMarkupLayout& layout, POINT point)
{
    CTextRun* hit = nullptr;
    RECT changed{0, 0, 0, 0};
    layout.SetHotLink(layout.HitTest(point, &hit) ? hit : nullptr, &changed);
}

void PaintAsView(CDC* dc, CMarkupLayout& layout, int width, int height, int docHeight,
                 std::optional<COLORREF> background)
{
    const RECT client{0, 0, width, height};
    dc->FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
    const RECT document{0, 0, width, docHeight};
    dc->FillSolidRect(&document, background.value_or(GetSysColor(COLOR_BTNFACE)));
    layout.Draw(dc, kHotLinkColor, kHotLinkUnderline);
}
