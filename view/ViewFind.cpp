#include "view/ViewFind.h"

#include <algorithm>

#include "layout/FindVisibleRuns.h"
#include "model/CTextRun.h"
#include "platform/base/TextEncoding.h"
#include "platform/base/Utf8.h"
#include "view/DocumentText.h"

void CViewFind::Reset(const CMarkupLayout& layout)
{
    runStarts_ = RunTextStarts(layout);
    CString text = DocumentText(layout, nullptr);
    if (text == text_ && !byteAt_.empty())
        return;
    text_ = text;
    std::vector<int> characterAt;
    characters_ = DecodeUtf8(
        ToUtf8(layout.encoding, std::string(static_cast<LPCSTR>(text_), static_cast<size_t>(text_.GetLength())), characterAt));
    byteAt_.assign(characters_.size() + 1, text_.GetLength());
    for (int b = text_.GetLength(); b >= 0; --b)
        byteAt_[static_cast<size_t>(characterAt[static_cast<size_t>(b)])] = b;
    const int kept = current_ >= 0 ? matches_[static_cast<size_t>(current_)].start : 0;
    Search();
    if (!matches_.empty())
        Find(std::string(), kept);
}

void CViewFind::Search()
{
    matches_.clear();
    current_ = -1;
    if (needle_.empty())
        return;
    for (const TextSpan& found : FindAllFolded(characters_, needle_))
        matches_.push_back(TextSpan{byteAt_[static_cast<size_t>(found.start)], byteAt_[static_cast<size_t>(found.end)]});
}

int CViewFind::Find(const std::string& utf8Needle, int from)
{
    // An empty needle here keeps the one searched for.
    if (!utf8Needle.empty() || matches_.empty()) {
        needle_ = DecodeUtf8(ValidUtf8(utf8Needle));
        Search();
    }
    if (matches_.empty())
        return 0;
    const auto at = std::find_if(matches_.begin(), matches_.end(), [from](const TextSpan& m) { return m.start >= from; });
    current_ = at == matches_.end() ? 0 : static_cast<int>(at - matches_.begin());
    return Count();
}

void CViewFind::Clear()
{
    needle_.clear();
    matches_.clear();
    current_ = -1;
}

bool CViewFind::Step(bool backward)
{
    if (matches_.empty())
        return false;
    const int count = Count();
    const int next = current_ + (backward ? -1 : 1);
    current_ = (next + count) % count;
    return backward ? next < 0 : next >= count;
}

TextSpan CViewFind::CurrentSpan() const
{
    return current_ >= 0 ? matches_[static_cast<size_t>(current_)] : TextSpan{};
}

void CViewFind::Rects(CDC* dc, const CMarkupLayout& layout, LONG top, LONG bottom, std::vector<RECT>& others,
                      std::vector<RECT>& current) const
{
    others.clear();
    current.clear();
    // Only the matches of the rows asked about, so that a paint costs what it shows.
    const RunSpan visible = FindVisibleRuns(layout.runs, top, bottom);
    if (matches_.empty() || visible.first >= visible.end || runStarts_.size() != static_cast<size_t>(layout.runs.GetSize()))
        return;
    const auto& last = *static_cast<const CTextRun*>(layout.runs.GetAt(visible.end - 1));
    const int shownStart = runStarts_[static_cast<size_t>(visible.first)];
    const int shownEnd = runStarts_[static_cast<size_t>(visible.end - 1)] + last.text.GetLength();
    auto match = std::lower_bound(matches_.begin(), matches_.end(), shownStart,
                                  [](const TextSpan& m, int start) { return m.end <= start; });
    for (; match != matches_.end() && match->start < shownEnd; ++match) {
        const TextSpan span{std::max(match->start, shownStart), std::min(match->end, shownEnd)};
        std::vector<RECT>& into = match - matches_.begin() == current_ ? current : others;
        for (const RECT& rect : TextSpanRects(dc, layout, runStarts_, span))
            into.push_back(rect);
    }
}

std::vector<RECT> CViewFind::CurrentRects(CDC* dc, const CMarkupLayout& layout) const
{
    if (current_ < 0 || runStarts_.size() != static_cast<size_t>(layout.runs.GetSize()))
        return {};
    return TextSpanRects(dc, layout, runStarts_, CurrentSpan());
}
