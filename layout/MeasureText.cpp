#include "layout/MeasureText.h"

#include "platform/gdi/Gdi.h"

SIZE MeasureText(CDC* dc, LPCSTR text, int length)
{
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc->m_hAttribDC, text, length, &size);
    return size;
}
