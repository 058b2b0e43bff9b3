#include "layout/LayoutMarkup.h"

#include <algorithm>
#include <cstdint>

#include "layout/BreakLines.h"
#include "layout/PixelMath.h"
#include "layout/PositionLines.h"
#include "markup/ReadHtml.h"
#include "markup/SplitMarkup.h"
#include "model/CTextRun.h"

namespace {

int LowestBottom(const CObArray& runs)
{
    int lowest = 0;
    for (int i = 0; i < runs.GetSize(); ++i)
        lowest = std::max(lowest, static_cast<int>(static_cast<CTextRun*>(runs[i])->rect.bottom));
    return lowest;
}

// Half the room left below the document; the bottom counts from the origin, so the top margin
// is part of it. In 64 bits the room is exact and its half fits an int.
int VerticalOffset(const RECT& layoutRect, int maxBottom)
{
    const std::int64_t height = static_cast<std::int64_t>(layoutRect.bottom) - layoutRect.top;
    if (maxBottom < height)
        return static_cast<int>((height - maxBottom) / 2);
    return 0;
}

}  // namespace

int LayoutMarkup(CDC* dc, const CString& markup, TextEncoding encoding, const CTextStyle& baseStyle,
                 const RECT& layoutRect, int defaultAlignment, CObArray& runs, CObArray* links,
                 MarkupFormat format, std::vector<LayoutAnchor>* anchors)
{
    const CTextEncodingScope reading(dc, encoding);
    const std::size_t firstAnchor = anchors ? anchors->size() : 0;
    CLineBreakSink breaker(dc, runs, layoutRect, links, anchors);
    if (format == MarkupFormat::Html)
        ReadHtml(markup, encoding, baseStyle, breaker, defaultAlignment);
    else
        SplitMarkup(markup, baseStyle, breaker, defaultAlignment);
    breaker.Finish();
    if (!breaker.HadPieces())
        return 0;
    const int maxBottom = LowestBottom(runs);
    // HTML stands at the top of the view, as browsers show it.
    const int verticalOffset = format == MarkupFormat::Html ? 0 : VerticalOffset(layoutRect, maxBottom);
    PositionLines(runs, verticalOffset, layoutRect.right);
    for (std::size_t i = firstAnchor; anchors && i < anchors->size(); ++i)
        (*anchors)[i].top = AddWrapped((*anchors)[i].top, verticalOffset);
    return AddWrapped(maxBottom, verticalOffset);
}
