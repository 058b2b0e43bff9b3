#include "view/TextHeight.h"

#include "platform/gdi/Gdi.h"

int TextHeight(CDC* dc, const CTextStyle& style)
{
    CFont* font = style.CreateStyleFont(dc);
    CFont* displaced = dc->SelectObject(font);
    TEXTMETRICA metrics{};
    const int height = GetTextMetricsA(dc->m_hAttribDC, &metrics) ? metrics.tmHeight : 0;
    if (displaced)
        dc->SelectObject(displaced);
    delete font;
    return height;
}
