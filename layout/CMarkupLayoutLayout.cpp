#include "layout/LayoutMarkup.h"
#include "model/CMarkupLayout.h"
#include "model/DeleteRuns.h"

int CMarkupLayout::Layout(CDC* dc, const CString& markup, const CTextStyle& baseStyle, const RECT& layoutRect,
                          int defaultAlignment, TextEncoding markupEncoding)
{
    DeleteRuns(&runs);
    links.SetSize(0, -1);
    encoding = markupEncoding;
    return LayoutMarkup(dc, markup, encoding, baseStyle, layoutRect, defaultAlignment, runs, &links);
}
