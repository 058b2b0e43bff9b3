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
    const COLORREF documentColor = background.value_or(GetSysColor(COLOR_BTNFACE));
    const RECT client{0, 0, width, height};
    // The Windows-1252 text model keeps its image as it was: the window's background below the
    // document's band. Every other document fills the image, as the view of a file does.
    const bool band = layout.encoding == TextEncoding::Windows1252;
    dc->FillSolidRect(&client, band ? GetSysColor(COLOR_WINDOW) : documentColor);
    if (band) {
        const RECT document{0, 0, width, docHeight};
        dc->FillSolidRect(&document, documentColor);
    }
    layout.Draw(dc, kHotLinkColor, kHotLinkUnderline);
}
