#include "view/TextHeight.h"

#include <memory>

#include "platform/gdi/FontSelection.h"
#include "platform/gdi/Gdi.h"

int TextHeight(CDC* dc, const CTextStyle& style)
{
    FontSelection selection(dc);
    selection.Select(std::unique_ptr<CFont>(style.CreateStyleFont(dc)));
    TEXTMETRICA metrics{};
    const int height = GetTextMetricsA(dc->m_hAttribDC, &metrics) ? metrics.tmHeight : 0;
    selection.Release();
    return height;
}
