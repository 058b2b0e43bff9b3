#include "layout/DrawRuns.h"
#include "model/CMarkupLayout.h"

void CMarkupLayout::Draw(CDC* dc, COLORREF hotColor, BYTE hotUnderline)
{
    DrawRuns(dc, runs, hotColor, hotUnderline);
}
