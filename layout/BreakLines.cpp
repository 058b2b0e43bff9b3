#include "layout/BreakLines.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "layout/BidiLine.h"
#include "layout/CharacterBoundary.h"
#include "layout/FinishLine.h"
#include "layout/PixelMath.h"
#include "layout/StyleFonts.h"
#include "layout/TableLayout.h"
#include "layout/TrimLastWord.h"
#include "model/CTextRun.h"
#include "model/RecentStyles.h"
#include "platform/gdi/Gdi.h"
#include "platform/text/LineBreakFinder.h"

// Time is linear in the text: each step measures the rest of a piece once, from where the step
// starts and only as far as the line can reach, and a piece is cut at its line breaks in one
// pass. Widths are sums of whole-pixel advances, so the extent of every prefix from one measure
// is what measuring that prefix alone gives; the runs come out as measuring every candidate whole
// would make them.

namespace {

// The first bytes of a rest measured in one go; the window doubles while all of it fits.
constexpr int kFirstWindow = 64;

// How far the rest of a piece reaches on the line, from one measure.
struct Reach {
    // Leading bytes whose right edge stays strictly left of the limit.
    int strict = 0;
    // Leading bytes whose right edge does not pass the limit.
    int loose = 0;
    int height = 0;
};

class LineBreaker {
public:
    LineBreaker(CDC* dc, CObArray& runs, const RECT& layoutRect, CObArray* links,
                std::vector<LayoutAnchor>* anchors = nullptr)
        : dc_(dc), encoding_(dc->GetTextEncoding()), runs_(runs), links_(links), anchors_(anchors),
          layoutLeft_(layoutRect.left), left_(layoutRect.left), penX_(layoutRect.left), lineTop_(layoutRect.top),
          wrapLimit_(layoutRect.right), fonts_(dc)
    {
    }
    LineBreaker(const LineBreaker&) = delete;
    LineBreaker& operator=(const LineBreaker&) = delete;

    // Lays piece out a line at a time: it keeps the text before its first line break and each
    // later line is a copy of it, the last one only when it is not empty. With cuts, the piece and
    // then its copies are appended to it; without, a copy lives only while it is laid out.
    void LayOutLines(CTextRun& piece, CObArray* cuts);
    // Aligns the open last line and gives the device its own font back. Without it, as when an
    // exception ends the work, the device gets its font back all the same.
    void Finish();
    // The HTML reader's structure: each ends a line in progress first.
    void SetBlock(const CBlockFormat& block);
    void AddRule(const CTextStyle& style);
    void AddAnchor(const CString& name);
    void AddMarker(const CTextRun& marker);
    // A table laid out as a grid, on lines of its own from the lines' start.
    void AddTable(const TableRecorder& table);
    void StopWhen(std::function<bool()> stop) { stop_ = std::move(stop); }
    bool Stopped() const { return stopped_; }

private:
    // Points as whole pixels of the device's resolution, at most a million.
    int Pixels(double points) const;
    // The same for a distance that may be negative.
    int Rise(double points) const { return points < 0 ? -Pixels(-points) : Pixels(points); }
    void LayOutPiece(const CTextRun& piece, bool endsLine);
    void SelectPieceFont(const CTextRun& piece);
    void LayOutText(const CTextRun& piece);
    Reach Measure(const CString& text, int start);
    // In UTF-8: how many bytes from start a wrapped run takes, ending at the last break
    // opportunity that fits, 0 for none; hyphen tells that it ends with a soft hyphen shown as one.
    int UnicodeWrap(const CString& text, int start, const Reach& reach, bool& hyphen);
    // In UTF-8: the run of a text that has no break opportunity on an empty line, whole clusters.
    int UnicodeClusters(const CString& text, int start, const Reach& reach);
    // The width of the first count bytes of what was measured last.
    int Width(int count) const { return count > 0 ? extents_[static_cast<size_t>(count - 1)] : 0; }
    void AddRun(const CTextRun& piece, int start, int count, int height, bool hyphen = false);
    // Ends the line; paragraphEnds when a line break of the text ends it.
    void EndLine(bool paragraphEnds = false);
    // In UTF-8, the open line in the order it is shown.
    void ReorderLine();
    bool LineIsEmpty() const { return lineStart_ == runs_.GetSize(); }
    CTextRun& LastRun() { return *static_cast<CTextRun*>(runs_[runs_.GetSize() - 1]); }

    CDC* dc_;
    // What the device reads the text in, and so where its characters start.
    const TextEncoding encoding_;
    // In UTF-8, where the piece being laid out may break, made for the first piece.
    std::unique_ptr<LineBreakFinder> breaks_;
    // In UTF-8, the clusters of a line being ordered for its direction.
    std::unique_ptr<LineBreakFinder> lineClusters_;
    // The room the last measure had left, and how far the last line measured afresh reached.
    std::int64_t room_ = 0;
    int lastReach_ = 0;
    // The direction of the open paragraph, Neutral until a strong character was laid out.
    TextDirection paragraph_ = TextDirection::Neutral;
    // Whether a run of the open line was cut from text holding a right-to-left character or a
    // bidi control: most lines have none, and need no reordering.
    bool lineMayHoldRightToLeft_ = false;
    CObArray& runs_;
    CObArray* links_;
    std::vector<LayoutAnchor>* anchors_;
    const int layoutLeft_;
    // Where the lines of the open block start.
    int left_;
    // Lines end only at the text's line breaks.
    BYTE noWrap_ = 0;
    int penX_;
    int lineTop_;
    const int wrapLimit_;
    int lineStart_ = 0;
    int lineAscent_ = 0;
    int lineCounter_ = 0;
    StyleFonts fonts_;
    std::vector<int> extents_;
    std::function<bool()> stop_;
    bool stopped_ = false;
};

void LineBreaker::LayOutLines(CTextRun& piece, CObArray* cuts)
{
    if (stopped_)
        return;
    if (cuts)
        cuts->Add(&piece);
    const int firstBreak = piece.text.Find("\r\n");
    if (firstBreak < 0) {
        LayOutPiece(piece, false);
        return;
    }
    const CString text = piece.text;
    piece.text = text.Left(firstBreak);
    LayOutPiece(piece, true);
    for (int start = firstBreak + 2; start < text.GetLength();) {
        const int at = text.Find("\r\n", start);
        const CString line = text.Mid(start, at < 0 ? text.GetLength() - start : at - start);
        if (cuts) {
            auto* copy = new CTextRun(piece, line);
            cuts->Add(copy);
            LayOutPiece(*copy, at >= 0);
        } else {
            LayOutPiece(CTextRun(piece, line), at >= 0);
        }
        if (at < 0 || stopped_)
            break;
        start = at + 2;
    }
}

void LineBreaker::LayOutPiece(const CTextRun& piece, bool endsLine)
{
    SelectPieceFont(piece);
    LayOutText(piece);
    if (endsLine && !stopped_) {
        EndLine(true);
        stopped_ = stop_ && stop_();
    }
}

void LineBreaker::SelectPieceFont(const CTextRun& piece)
{
    fonts_.Select(piece.style);
}

// Each step makes at most one run from the rest of the piece. The whole rest fits only when its
// right edge stays strictly left of the limit. Otherwise the line wraps and the run is what
// trimming words and separators off the rest leaves first that fits: every shorter candidate
// fits too, so one trim of the longest fitting prefix plus one byte finds it. On an empty line a
// run that backs off to nothing is broken between characters instead, where a right edge on the
// limit still fits; on a line that holds runs it ends the line and the text tries the next one.
//
// In UTF-8 the run ends instead at the last break opportunity of the Unicode Line Breaking
// Algorithm that fits, spaces before it hanging past the limit, and an empty line's run that
// backs off to nothing is broken between grapheme clusters.
void LineBreaker::LayOutText(const CTextRun& piece)
{
    const CString& text = piece.text;
    const bool unicode = encoding_ == TextEncoding::Utf8;
    if (unicode) {
        if (!breaks_)
            breaks_ = std::make_unique<LineBreakFinder>();
        breaks_->SetText(text, text.GetLength());
    }
    const bool holdsRightToLeft = unicode && HoldsRightToLeft(text, text.GetLength());
    int start = 0;
    while (start < text.GetLength()) {
        const int restLength = text.GetLength() - start;
        const Reach reach = Measure(text, start);
        const bool wrapped = reach.strict < restLength;
        const char* rest = static_cast<LPCSTR>(text) + start;
        int count = restLength;
        bool hyphen = false;
        if (wrapped && unicode) {
            count = UnicodeWrap(text, start, reach, hyphen);
        } else if (wrapped) {
            CString fit = text.Mid(start, reach.strict + 1);
            TrimLastWord(fit);
            count = CharacterStart(encoding_, rest, restLength, fit.GetLength());
        }
        if (count == 0 && LineIsEmpty()) {
            if (unicode) {
                count = UnicodeClusters(text, start, reach);
            } else {
                count = CharacterStart(encoding_, rest, restLength, std::min(reach.loose, restLength));
                if (count == 0)
                    count = CharacterEnd(encoding_, rest, restLength, 0);
            }
        }
        if (count > 0) {
            AddRun(piece, start, count, reach.height, hyphen);
            lineMayHoldRightToLeft_ = lineMayHoldRightToLeft_ || holdsRightToLeft;
            start += count;
        }
        if (wrapped) {
            EndLine();
            // A blank that a mark sits on is a character of the text, not a space to drop.
            const int dropFrom = start;
            while (start < text.GetLength() && IsTrimSpace(text[start]) &&
                   (!unicode || breaks_->NextClusterBoundary(start) == start + 1))
                ++start;
            if (start > dropFrom)
                LastRun().lineEnd = CTextRun::kLineWrapsAtDroppedBlanks;
            if (stop_ && stop_()) {
                stopped_ = true;
                return;
            }
        }
    }
}

namespace {

bool EndsWithSoftHyphen(const CString& text, int end)
{
    return end >= 2 && end <= text.GetLength() && text[end - 2] == '\xC2' && text[end - 1] == '\xAD';
}

}  // namespace

int LineBreaker::UnicodeWrap(const CString& text, int start, const Reach& reach, bool& hyphen)
{
    hyphen = false;
    const int fits = start + reach.strict;
    // Spaces hang past the limit, and so does a soft hyphen, which a hyphen stands for if the
    // line ends there.
    int limit = fits;
    while (limit < text.GetLength() && IsTrimSpace(text[limit]))
        ++limit;
    if (EndsWithSoftHyphen(text, limit + 1))
        limit += 1;
    else if (EndsWithSoftHyphen(text, limit + 2))
        limit += 2;
    for (;;) {
        const int at = breaks_->LastBreak(start, limit);
        if (at < 0)
            return 0;
        // UAX #14 lets a line end between a space and the mark on it; the cluster stays whole.
        if (at < text.GetLength() && static_cast<unsigned char>(text[at]) >= 0x80 &&
            breaks_->LastClusterBoundary(start, at) != at) {
            limit = at - 1;
            continue;
        }
        // The spaces past the limit are dropped, unless the last character before them is a
        // sign prepended to what follows (a space too): then the cluster keeps its space.
        if (!EndsWithSoftHyphen(text, at)) {
            const bool cut = at > fits && (fits == start || static_cast<unsigned char>(text[fits - 1]) < 0x80 ||
                                           breaks_->LastClusterBoundary(start, fits) == fits);
            return (cut ? fits : at) - start;
        }
        // The hyphen a soft hyphen shows at the end of a line must fit too.
        const std::int64_t width = std::int64_t{MeasureText(dc_, static_cast<LPCSTR>(text) + start, at - 2 - start).cx} +
                                   MeasureText(dc_, "-", 1).cx;
        if (width < room_) {
            hyphen = true;
            return at - start;
        }
        limit = at - 1;
    }
}

int LineBreaker::UnicodeClusters(const CString& text, int start, const Reach& reach)
{
    const int restLength = text.GetLength() - start;
    const int at = breaks_->LastClusterBoundary(start, start + std::min(reach.loose, restLength));
    return (at > start ? at : breaks_->NextClusterBoundary(start)) - start;
}

// Measures text from start until a byte passes the limit or the text ends.
Reach LineBreaker::Measure(const CString& text, int start)
{
    const int restLength = text.GetLength() - start;
    const std::int64_t room = noWrap_ ? std::int64_t{INT_MAX} : static_cast<std::int64_t>(wrapLimit_) - penX_;
    const int maxExtent = static_cast<int>(std::clamp<std::int64_t>(room, INT_MIN, INT_MAX));
    room_ = room;
    Reach reach;
    const char* rest = static_cast<LPCSTR>(text) + start;
    // A window ends between characters, so that none is measured cut. In UTF-8, where a word of
    // the window is shaped whole each time, a line that starts afresh is measured at once as far
    // as the last one reached, and a little further.
    int first = kFirstWindow;
    if (encoding_ == TextEncoding::Utf8 && penX_ == left_)
        first = std::max(first, lastReach_ + lastReach_ / 8 + 8);
    int window = CharacterStart(encoding_, rest, restLength, std::min(restLength, first));
    for (;;) {
        // Measuring writes every extent; only a device that cannot measure leaves them to be zeroed.
        extents_.resize(static_cast<size_t>(window));
        SIZE size{0, 0};
        int fit = 0;
        if (!GetTextExtentExPointA(dc_->m_hAttribDC, rest, window, maxExtent, &fit, extents_.data(), &size)) {
            std::fill(extents_.begin(), extents_.end(), 0);
            fit = maxExtent >= 0 ? window : 0;  // a device that cannot measure gives widths of 0
        }
        reach.loose = fit;
        reach.height = size.cy;
        if (fit < window || window == restLength)
            break;
        window = CharacterStart(encoding_, rest, restLength,
                                static_cast<int>(std::min<std::int64_t>(restLength, std::int64_t{window} * 2)));
    }
    reach.strict = reach.loose;
    while (reach.strict > 0 && Width(reach.strict) >= room)
        --reach.strict;
    if (penX_ == left_ && reach.loose < restLength)
        lastReach_ = reach.loose;
    return reach;
}

void LineBreaker::AddRun(const CTextRun& piece, int start, int count, int height, bool hyphen)
{
    int width = Width(count);
    const TEXTMETRICA& metrics = fonts_.Metrics();
    // A run never copies more of its piece's text than it holds.
    auto* run = new CTextRun(piece, count < piece.text.GetLength() ? piece.text.Mid(start, count) : piece.text);
    if (hyphen) {
        // The soft hyphen that ends the line shows as a hyphen.
        run->text = run->text.Left(count - 2) + "-";
        width = MeasureText(dc_, run->text, run->text.GetLength()).cx;
    }
    run->rect = RECT{penX_, lineTop_, AddWrapped(penX_, width), AddWrapped(lineTop_, height)};
    // A raised run stands on the line's baseline as if its font were that much taller.
    run->ascent = piece.style->rise == 0 ? static_cast<int>(metrics.tmAscent) : AddWrapped(metrics.tmAscent, Rise(piece.style->rise));
    run->lineIndex = lineCounter_;
    runs_.Add(run);
    if (links_ && !run->linkTarget.IsEmpty())
        links_->Add(run);
    penX_ = AddWrapped(penX_, width);
    if (run->ascent > lineAscent_)
        lineAscent_ = run->ascent;
}

void LineBreaker::ReorderLine()
{
    if (encoding_ != TextEncoding::Utf8)
        return;
    if (!lineClusters_)
        lineClusters_ = std::make_unique<LineBreakFinder>();
    ReorderBidiLine(dc_, runs_, lineStart_, links_, left_, paragraph_, *lineClusters_, lineMayHoldRightToLeft_);
    lineMayHoldRightToLeft_ = false;
}

void LineBreaker::EndLine(bool paragraphEnds)
{
    ReorderLine();
    if (paragraphEnds)
        paragraph_ = TextDirection::Neutral;
    AlignBaselines(runs_, lineAscent_, lineStart_);
    lineAscent_ = 0;
    const bool empty = LineIsEmpty();
    FinishLine(dc_, runs_, lineStart_, lineTop_, lineCounter_);
    LastRun().lineEnd = empty ? CTextRun::kEmptyLine : paragraphEnds ? CTextRun::kLineBreaks : CTextRun::kLineWraps;
    ++lineCounter_;
    penX_ = left_;
}

void LineBreaker::Finish()
{
    ReorderLine();
    AlignBaselines(runs_, lineAscent_, lineStart_);
    fonts_.Release();
}

int LineBreaker::Pixels(double points) const
{
    const int dpi = dc_->m_hAttribDC ? GetDeviceCaps(dc_->m_hAttribDC, LOGPIXELSY) : 96;
    const double pixels = points * dpi / 72.0 + 0.5;
    return pixels > 0 ? static_cast<int>(std::min(pixels, 1e6)) : 0;
}

// A deep block cannot push its text off the page: half the width stays for it.
void LineBreaker::SetBlock(const CBlockFormat& block)
{
    if (!LineIsEmpty())
        EndLine();
    const std::int64_t half = std::max<std::int64_t>(0, (std::int64_t{wrapLimit_} - layoutLeft_) / 2);
    left_ = AddWrapped(layoutLeft_, static_cast<int>(std::min<std::int64_t>(Pixels(block.indent), half)));
    penX_ = left_;
    lineTop_ = AddWrapped(lineTop_, Pixels(block.spaceBefore));
    noWrap_ = block.noWrap;
}

void LineBreaker::AddRule(const CTextStyle& style)
{
    if (!LineIsEmpty())
        EndLine();
    auto* run = new CTextRun(CString(), style, 0, CString());
    run->rule = 1;
    run->rect = RECT{left_, lineTop_, std::max(left_, wrapLimit_), AddWrapped(lineTop_, std::max(1, Pixels(1.5)))};
    run->lineIndex = lineCounter_++;
    runs_.Add(run);
    lineStart_ = runs_.GetSize();
    lineTop_ = AddWrapped(run->rect.bottom, 1);
}

// The marker ends where the line starts, as far left as the layout's edge lets it; the text
// of the line starts where it would without it.
void LineBreaker::AddMarker(const CTextRun& marker)
{
    if (!LineIsEmpty())
        EndLine();
    SelectPieceFont(marker);
    const SIZE size = MeasureText(dc_, marker.text, marker.text.GetLength());
    const TEXTMETRICA& metrics = fonts_.Metrics();
    const int x = static_cast<int>(std::max<std::int64_t>(layoutLeft_, std::int64_t{left_} - size.cx));
    auto* run = new CTextRun(marker);
    lineMayHoldRightToLeft_ =
        lineMayHoldRightToLeft_ || (encoding_ == TextEncoding::Utf8 && HoldsRightToLeft(marker.text, marker.text.GetLength()));
    run->rect = RECT{x, lineTop_, AddWrapped(x, size.cx), AddWrapped(lineTop_, size.cy)};
    run->ascent = metrics.tmAscent;
    run->lineIndex = lineCounter_;
    runs_.Add(run);
    penX_ = std::max(penX_, run->rect.right);
    lineAscent_ = std::max(lineAscent_, static_cast<int>(metrics.tmAscent));
}

void LineBreaker::AddTable(const TableRecorder& table)
{
    if (!LineIsEmpty())
        EndLine();
    // The cells select fonts of their own, and give the device its own back.
    fonts_.Release();
    CDC* dc = dc_;
    const CellBreaker breaker = [dc](const TableRecorder::Cell& cell, const RECT& rect, CObArray& runs,
                                     CObArray* links, std::vector<LayoutAnchor>* anchors) {
        CLineBreakSink sink(dc, runs, rect, links, anchors);
        TableRecorder::Replay(cell, sink);
        sink.Finish();
    };
    // No further in than the half of the width that a block's lines may start in.
    const std::int64_t half = layoutLeft_ + std::max<std::int64_t>(0, (std::int64_t{wrapLimit_} - layoutLeft_) / 2);
    const int maxPadding = static_cast<int>(std::clamp<std::int64_t>(half - left_, 0, INT_MAX));
    const TablePlacement placed =
        LayOutTable(dc_, breaker, table, RECT{left_, lineTop_, std::max(left_, wrapLimit_), INT_MAX}, maxPadding,
                    lineCounter_, runs_, links_, anchors_);
    lineTop_ = placed.bottom;
    lineCounter_ = placed.nextLine;
    lineStart_ = runs_.GetSize();
    penX_ = left_;
}

void LineBreaker::AddAnchor(const CString& name)
{
    if (anchors_)
        anchors_->push_back(LayoutAnchor{name, lineTop_});
}

}  // namespace

void BreakLines(CDC* dc, CObArray& pieces, CObArray& runs, const RECT& layoutRect, CObArray* links)
{
    CObArray cuts;
    // Most pieces hold no line break: the list makes room for them all at once.
    cuts.SetSize(0, pieces.GetSize());
    LineBreaker breaker(dc, runs, layoutRect, links);
    // Pieces of one look share a style record with their runs.
    RecentStyles styles;
    for (int i = 0; i < pieces.GetSize(); ++i) {
        auto* piece = static_cast<CTextRun*>(pieces[i]);
        styles.Share(piece->style);
        breaker.LayOutLines(*piece, &cuts);
    }
    breaker.Finish();
    pieces = std::move(cuts);
}

struct CLineBreakSink::State {
    State(CDC* dc, CObArray& runs, const RECT& layoutRect, CObArray* links, std::vector<LayoutAnchor>* anchors)
        : breaker(dc, runs, layoutRect, links, anchors)
    {
    }

    LineBreaker breaker;
    RecentStyles styles;
    bool hadPieces = false;
    // The table being read, which takes everything until its end.
    std::unique_ptr<TableRecorder> table;
};

CLineBreakSink::CLineBreakSink(CDC* dc, CObArray& runs, const RECT& layoutRect, CObArray* links,
                               std::vector<LayoutAnchor>* anchors)
    : state_(std::make_unique<State>(dc, runs, layoutRect, links, anchors))
{
}

CLineBreakSink::~CLineBreakSink() = default;

void CLineBreakSink::AddPiece(CString text, const CTextStyle& style, short alignment, const CString& linkTarget)
{
    if (Stopped())
        return;
    state_->hadPieces = true;
    if (state_->table) {
        state_->table->AddPiece(std::move(text), style, alignment, linkTarget);
        return;
    }
    CTextRun piece(std::move(text), state_->styles.Share(style), alignment, linkTarget);
    state_->breaker.LayOutLines(piece, nullptr);
}

void CLineBreakSink::SetBlock(const CBlockFormat& block)
{
    if (state_->table)
        state_->table->SetBlock(block);
    else
        state_->breaker.SetBlock(block);
}

void CLineBreakSink::AddRule(const CTextStyle& style)
{
    state_->hadPieces = true;
    if (state_->table)
        state_->table->AddRule(style);
    else
        state_->breaker.AddRule(style);
}

void CLineBreakSink::AddMarker(CString text, const CTextStyle& style)
{
    state_->hadPieces = true;
    if (state_->table)
        state_->table->AddMarker(std::move(text), style);
    else
        state_->breaker.AddMarker(CTextRun(std::move(text), state_->styles.Share(style), 0, CString()));
}

void CLineBreakSink::AddAnchor(const CString& name)
{
    if (state_->table)
        state_->table->AddAnchor(name);
    else
        state_->breaker.AddAnchor(name);
}

bool CLineBreakSink::TakesTables() const
{
    return true;
}

void CLineBreakSink::StartTable(const CTableFormat& table)
{
    if (state_->table)
        state_->table->StartTable(table);
    else
        state_->table = std::make_unique<TableRecorder>(table);
}

void CLineBreakSink::StartRow()
{
    if (state_->table)
        state_->table->StartRow();
}

void CLineBreakSink::StartCell(int columnSpan)
{
    if (state_->table)
        state_->table->StartCell(columnSpan);
}

void CLineBreakSink::EndTable()
{
    if (!state_->table)
        return;
    state_->table->EndTable();
    if (!state_->table->Ended())
        return;
    const std::unique_ptr<TableRecorder> table = std::exchange(state_->table, nullptr);
    if (table->CellCount() > TableRecorder::kMaxGridCells)
        table->ReplayAsRows(*this);
    else
        state_->breaker.AddTable(*table);
}

void CLineBreakSink::Finish()
{
    // A table the text left open ends with it.
    while (state_->table)
        EndTable();
    state_->breaker.Finish();
}

bool CLineBreakSink::HadPieces() const
{
    return state_->hadPieces;
}

void CLineBreakSink::StopWhen(std::function<bool()> stop)
{
    state_->breaker.StopWhen(std::move(stop));
}

bool CLineBreakSink::Stopped() const
{
    return state_->breaker.Stopped();
}
