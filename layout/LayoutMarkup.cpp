#include "layout/LayoutMarkup.h"

#include <algorithm>
#include <cstdint>
#include <utility>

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

// The line breaker's pieces, until the limit is reached.
class LimitedSink : public CPieceSink {
public:
    LimitedSink(CLineBreakSink& breaker, const CObArray& runs, const LayoutLimit& limit)
        : breaker_(breaker), runs_(runs), limit_(limit), looked_(runs.GetSize())
    {
    }

    void AddPiece(CString text, const CTextStyle& style, short alignment, const CString& linkTarget) override
    {
        breaker_.AddPiece(std::move(text), style, alignment, linkTarget);
        Look();
    }
    void SetBlock(const CBlockFormat& block) override { breaker_.SetBlock(block); }
    void AddRule(const CTextStyle& style) override
    {
        breaker_.AddRule(style);
        Look();
    }
    void AddAnchor(const CString& name) override { breaker_.AddAnchor(name); }
    void AddMarker(CString text, const CTextStyle& style) override
    {
        breaker_.AddMarker(std::move(text), style);
        Look();
    }
    bool TakesTables() const override { return breaker_.TakesTables(); }
    void StartTable(const CTableFormat& table) override { breaker_.StartTable(table); }
    void StartRow() override { breaker_.StartRow(); }
    void StartCell(int columnSpan) override { breaker_.StartCell(columnSpan); }
    // A table's runs are placed once it ends.
    void EndTable() override
    {
        breaker_.EndTable();
        Look();
    }
    bool Stopped() const override
    {
        return reached_ || breaker_.Stopped() || (limit_.cancelled && limit_.cancelled->load(std::memory_order_relaxed));
    }
    // Each run is looked at once; a run's bottom only grows as its line is finished.
    void Look()
    {
        for (; looked_ < runs_.GetSize() && !reached_; ++looked_)
            reached_ = static_cast<const CTextRun*>(runs_[looked_])->rect.bottom > limit_.stopBelow;
    }

private:
    CLineBreakSink& breaker_;
    const CObArray& runs_;
    const LayoutLimit& limit_;
    int looked_;
    bool reached_ = false;
};

}  // namespace

int LayoutMarkup(CDC* dc, const CString& markup, TextEncoding encoding, const CTextStyle& baseStyle,
                 const RECT& layoutRect, int defaultAlignment, CObArray& runs, CObArray* links,
                 MarkupFormat format, std::vector<LayoutAnchor>* anchors)
{
    bool complete = true;
    return LayoutMarkupUntil(dc, markup, encoding, baseStyle, layoutRect, defaultAlignment, runs, links, format,
                             anchors, LayoutLimit{}, &complete);
}

int LayoutMarkupUntil(CDC* dc, const CString& markup, TextEncoding encoding, const CTextStyle& baseStyle,
                      const RECT& layoutRect, int defaultAlignment, CObArray& runs, CObArray* links,
                      MarkupFormat format, std::vector<LayoutAnchor>* anchors, const LayoutLimit& limit,
                      bool* complete)
{
    const CTextEncodingScope reading(dc, encoding);
    const std::size_t firstAnchor = anchors ? anchors->size() : 0;
    // An array that grows is copied, the old copy and the new alive at once, at the peak of a
    // large document's memory: room for as many runs as text with tags commonly makes, one
    // every 16 bytes, is set aside at once, which costs no memory until it is written.
    const int expected = markup.GetLength() / 16;
    runs.SetSize(runs.GetSize(), expected);
    if (links)
        links->SetSize(links->GetSize(), expected);
    CLineBreakSink breaker(dc, runs, layoutRect, links, anchors);
    LimitedSink sink(breaker, runs, limit);
    // A long paragraph stops between its lines too.
    if (limit.stopBelow != LayoutLimit{}.stopBelow || limit.cancelled)
        breaker.StopWhen([&sink] {
            sink.Look();
            return sink.Stopped();
        });
    if (format == MarkupFormat::Html)
        ReadHtml(markup, encoding, baseStyle, sink, defaultAlignment);
    else
        SplitMarkup(markup, baseStyle, sink, defaultAlignment);
    breaker.Finish();
    *complete = !sink.Stopped();
    if (!breaker.HadPieces())
        return 0;
    const int maxBottom = LowestBottom(runs);
    // HTML stands at the top of the view, as browsers show it; a part reaches below the rectangle.
    const int verticalOffset =
        format == MarkupFormat::Html || !*complete ? 0 : VerticalOffset(layoutRect, maxBottom);
    PositionLines(runs, verticalOffset, layoutRect.right);
    // An anchor after the last text (an empty block or table row at the end) leads to the end.
    for (std::size_t i = firstAnchor; anchors && i < anchors->size(); ++i)
        (*anchors)[i].top = AddWrapped(std::min((*anchors)[i].top, maxBottom), verticalOffset);
    return AddWrapped(maxBottom, verticalOffset);
}
