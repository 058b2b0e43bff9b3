#include "layout/DrawRuns.h"
#include "model/CMarkupLayout.h"
#include "platform/gdi/CDC.h"

void CMarkupLayout::Draw(CDC* dc, COLORREF hotColor, BYTE hotUnderline)
{
    const CTextEncodingScope reading(dc, encoding);
    DrawRuns(dc, runs, hotColor, hotUnderline);
}
