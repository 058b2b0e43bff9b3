#include "view/TextRanges.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "layout/CharacterBoundary.h"
#include "layout/FindVisibleRuns.h"
#include "model/CTextRun.h"
#include "platform/gdi/FontSelection.h"
#include "platform/gdi/Gdi.h"
#include "platform/text/TextSearch.h"

namespace {

const CTextRun& RunAt(const CMarkupLayout& layout, int i)
{
    return *static_cast<const CTextRun*>(layout.runs.GetAt(i));
}

// Measures prefixes of one run's text in its font.
class RunMeasure {
public:
    RunMeasure(CDC* dc, const CMarkupLayout& layout, const CTextRun& run)
        : dc_(dc), run_(run), encoding_(layout.encoding), reading_(dc, layout.encoding), selection_(dc)
    {
        selection_.Select(std::unique_ptr<CFont>(run.style->CreateStyleFont(dc)));
    }
    ~RunMeasure() { selection_.Release(); }
    RunMeasure(const RunMeasure&) = delete;
    RunMeasure& operator=(const RunMeasure&) = delete;

    // The x of the boundary before byte offset of the run's text.
    LONG XAt(int offset)
    {
        const int length = run_.text.GetLength();
        LONG width = 0;
        if (offset >= length) {
            width = run_.rect.right - run_.rect.left;
        } else if (offset > 0) {
            SIZE size{0, 0};
            GetTextExtentPoint32A(dc_->m_hAttribDC, run_.text, offset, &size);
            width = std::min<LONG>(size.cx, run_.rect.right - run_.rect.left);
        }
        return run_.bidiLevel % 2 ? run_.rect.right - width : run_.rect.left + width;
    }
    // The boundary nearest x.
    int OffsetNearest(LONG x)
    {
        const int length = run_.text.GetLength();
        int best = 0;
        LONG bestDistance = std::abs(XAt(0) - x);
        for (int offset = 0; offset < length;) {
            offset = CharacterEnd(encoding_, run_.text, length, offset);
            const LONG distance = std::abs(XAt(offset) - x);
            if (distance < bestDistance) {
                best = offset;
                bestDistance = distance;
            }
        }
        return best;
    }

private:
    CDC* dc_;
    const CTextRun& run_;
    TextEncoding encoding_;
    CTextEncodingScope reading_;
    FontSelection selection_;
};

LONG VerticalDistance(const RECT& rect, LONG y)
{
    return y < rect.top ? rect.top - y : y >= rect.bottom ? y - rect.bottom + 1 : 0;
}

bool IsSpace(char32_t c)
{
    return c == U' ' || c == U'\n' || c == U'\t' || c == U'\r' || c == 0xA0;
}

// The end of a match of needle at start of text, or -1.
int MatchAt(const std::u32string& text, const std::u32string& needle, size_t start)
{
    size_t t = start;
    size_t n = 0;
    while (n < needle.size()) {
        if (t >= text.size())
            return -1;
        if (IsSpace(needle[n])) {
            if (!IsSpace(text[t]))
                return -1;
            while (n < needle.size() && IsSpace(needle[n]))
                ++n;
            while (t < text.size() && IsSpace(text[t]))
                ++t;
        } else if (needle[n] == text[t]) {
            ++n;
            ++t;
        } else {
            return -1;
        }
    }
    return static_cast<int>(t);
}

// The needle folded, without white space at its ends, which would make a match's range depend
// on its neighbours.
std::u32string FoldedNeedle(const std::u32string& needle)
{
    std::u32string folded = FoldCase(needle);
    while (!folded.empty() && IsSpace(folded.back()))
        folded.pop_back();
    size_t lead = 0;
    while (lead < folded.size() && IsSpace(folded[lead]))
        ++lead;
    folded.erase(0, lead);
    return folded;
}

}  // namespace

int TextPositionAt(CDC* dc, const CMarkupLayout& layout, const std::vector<int>& runStarts, POINT point)
{
    const int count = layout.runs.GetSize();
    if (count == 0)
        return 0;
    // The run nearest the point's row; its line is the point's.
    const RunSpan span = FindVisibleRuns(layout.runs, point.y - 1, point.y + 1);
    int nearest = std::clamp(span.first, 0, count - 1);
    LONG nearestDistance = VerticalDistance(RunAt(layout, nearest).rect, point.y);
    for (int i = span.first; i < span.end; ++i) {
        const LONG distance = VerticalDistance(RunAt(layout, i).rect, point.y);
        if (distance < nearestDistance) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    if (span.first >= span.end) {
        // Between lines, above or below them all: the line whose edge is nearest.
        const int above = std::max(0, std::min(span.first, count) - 1);
        const int below = std::min(span.first, count - 1);
        nearest = VerticalDistance(RunAt(layout, above).rect, point.y) <=
                          VerticalDistance(RunAt(layout, below).rect, point.y)
                      ? above
                      : below;
    }
    const int line = RunAt(layout, nearest).lineIndex;
    int first = nearest;
    while (first > 0 && RunAt(layout, first - 1).lineIndex == line)
        --first;
    int end = nearest + 1;
    while (end < count && RunAt(layout, end).lineIndex == line)
        ++end;
    // The run under x, or the one whose edge is nearest it.
    int hit = first;
    LONG hitDistance = -1;
    for (int i = first; i < end; ++i) {
        const RECT& rect = RunAt(layout, i).rect;
        const LONG distance = point.x < rect.left ? rect.left - point.x : point.x >= rect.right ? point.x - rect.right + 1 : 0;
        if (hitDistance < 0 || distance < hitDistance) {
            hit = i;
            hitDistance = distance;
        }
    }
    RunMeasure measure(dc, layout, RunAt(layout, hit));
    return runStarts[static_cast<size_t>(hit)] + measure.OffsetNearest(point.x);
}

std::vector<RECT> TextSpanRects(CDC* dc, const CMarkupLayout& layout, const std::vector<int>& runStarts, TextSpan span)
{
    std::vector<RECT> rects;
    const int start = std::min(span.start, span.end);
    const int end = std::max(span.start, span.end);
    if (start == end)
        return rects;
    // The first run that ends after start.
    const auto from = std::upper_bound(runStarts.begin(), runStarts.end(), start);
    for (size_t i = from == runStarts.begin() ? 0 : static_cast<size_t>(from - runStarts.begin()) - 1;
         i < runStarts.size() && runStarts[i] < end; ++i) {
        const CTextRun& run = RunAt(layout, static_cast<int>(i));
        const int length = run.text.GetLength();
        const int runStart = std::clamp(start - runStarts[i], 0, length);
        const int runEnd = std::clamp(end - runStarts[i], 0, length);
        if (runStart >= runEnd)
            continue;
        RunMeasure measure(dc, layout, run);
        const LONG a = measure.XAt(runStart);
        const LONG b = measure.XAt(runEnd);
        rects.push_back(RECT{std::min(a, b), run.rect.top, std::max(a, b), run.rect.bottom});
    }
    return rects;
}

RECT TextPositionRect(CDC* dc, const CMarkupLayout& layout, const std::vector<int>& runStarts, int pos)
{
    if (runStarts.empty())
        return RECT{0, 0, 0, 0};
    // The last run starting at or before pos; a position between runs (a line end) belongs to
    // the run it ends.
    size_t i = static_cast<size_t>(std::upper_bound(runStarts.begin(), runStarts.end(), pos) - runStarts.begin());
    i = i == 0 ? 0 : i - 1;
    const CTextRun& run = RunAt(layout, static_cast<int>(i));
    if (pos > runStarts[i] + run.text.GetLength() && i + 1 < runStarts.size())
        ++i;
    const CTextRun& at = RunAt(layout, static_cast<int>(i));
    RunMeasure measure(dc, layout, at);
    const LONG x = measure.XAt(std::clamp(pos - runStarts[i], 0, at.text.GetLength()));
    return RECT{x, at.rect.top, x, at.rect.bottom};
}

TextSpan WordAt(TextEncoding encoding, const CString& text, int pos)
{
    const int length = text.GetLength();
    pos = std::clamp(pos, 0, length);
    if (encoding == TextEncoding::Utf8) {
        const auto [start, end] = Utf8WordAt(std::string(static_cast<LPCSTR>(text), static_cast<size_t>(length)), pos);
        return TextSpan{start, end};
    }
    const auto isLetter = [&](int i) {
        const char c = text[i];
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    };
    if (pos == length && pos > 0)
        --pos;
    if (pos >= length || !isLetter(pos))
        return TextSpan{pos, std::min(pos + 1, length)};
    int start = pos;
    while (start > 0 && isLetter(start - 1))
        --start;
    int end = pos;
    while (end < length && isLetter(end))
        ++end;
    return TextSpan{start, end};
}

TextSpan LineAt(const CString& text, int pos)
{
    const int length = text.GetLength();
    pos = std::clamp(pos, 0, length);
    int start = pos;
    while (start > 0 && text[start - 1] != '\n')
        --start;
    int end = pos;
    while (end < length && text[end] != '\n')
        ++end;
    return TextSpan{start, end};
}

std::vector<TextSpan> FindAllFolded(const std::u32string& text, const std::u32string& needle)
{
    std::vector<TextSpan> matches;
    const std::u32string foldedText = FoldCase(text);
    const std::u32string foldedNeedle = FoldedNeedle(needle);
    if (foldedNeedle.empty())
        return matches;
    for (size_t start = 0; start < foldedText.size();) {
        const int end = MatchAt(foldedText, foldedNeedle, start);
        if (end < 0) {
            ++start;
            continue;
        }
        matches.push_back(TextSpan{static_cast<int>(start), end});
        start = static_cast<size_t>(std::max(end, static_cast<int>(start) + 1));
    }
    return matches;
}

std::optional<TextSpan> FindFolded(const std::u32string& text, const std::u32string& needle, int from, bool forward)
{
    const std::u32string foldedText = FoldCase(text);
    const std::u32string foldedNeedle = FoldedNeedle(needle);
    if (foldedNeedle.empty() || text.empty())
        return std::nullopt;
    const int length = static_cast<int>(text.size());
    from = std::clamp(from, 0, length);
    // Every start once, from the place on, wrapping at the end (or the beginning).
    for (int step = 0; step < length; ++step) {
        const int start = forward ? (from + step) % length : ((from - 1 - step) % length + length) % length;
        const int end = MatchAt(foldedText, foldedNeedle, static_cast<size_t>(start));
        if (end >= 0)
            return TextSpan{start, end};
    }
    return std::nullopt;
}
