#include "view/ViewSelection.h"

#include <algorithm>

#include "layout/CharacterBoundary.h"
#include "layout/FindVisibleRuns.h"
#include "model/CTextRun.h"
#include "platform/base/TextEncoding.h"
#include "view/DocumentText.h"

void CViewSelection::Reset(const CMarkupLayout& layout)
{
    layout_ = &layout;
    stale_ = true;
}

void CViewSelection::Refresh() const
{
    if (!stale_)
        return;
    stale_ = false;
    CString text = DocumentText(*layout_, nullptr);
    if (text != text_)
        anchor_ = end_ = 0;
    text_ = text;
    runStarts_ = RunTextStarts(*layout_);
    characterAt_.clear();
}

bool CViewSelection::Empty() const
{
    // An empty selection stays empty whatever the new text.
    if (anchor_ == end_)
        return true;
    Refresh();
    return anchor_ == end_;
}

int CViewSelection::Anchor() const
{
    Refresh();
    return anchor_;
}

int CViewSelection::End() const
{
    Refresh();
    return end_;
}

int CViewSelection::Length() const
{
    Refresh();
    return text_.GetLength();
}

bool CViewSelection::Select(int anchor, int end)
{
    Refresh();
    const int length = text_.GetLength();
    anchor = std::clamp(anchor, 0, length);
    end = std::clamp(end, 0, length);
    if (anchor == anchor_ && end == end_)
        return false;
    anchor_ = anchor;
    end_ = end;
    return true;
}

int CViewSelection::PositionAt(CDC* dc, const CMarkupLayout& layout, POINT point) const
{
    Refresh();
    return TextPositionAt(dc, layout, runStarts_, point);
}

TextSpan CViewSelection::WordAt(TextEncoding encoding, int pos) const
{
    Refresh();
    return ::WordAt(encoding, text_, pos);
}

TextSpan CViewSelection::LineAt(int pos) const
{
    Refresh();
    return ::LineAt(text_, pos);
}

int CViewSelection::Step(TextEncoding encoding, int pos, bool forward) const
{
    Refresh();
    const int length = text_.GetLength();
    if (forward)
        return pos >= length ? length : CharacterEnd(encoding, text_, length, pos);
    return pos <= 0 ? 0 : CharacterStart(encoding, text_, length, pos - 1);
}

RECT CViewSelection::RectOf(CDC* dc, const CMarkupLayout& layout, int pos) const
{
    Refresh();
    return TextPositionRect(dc, layout, runStarts_, pos);
}

int CViewSelection::Character(TextEncoding encoding, int pos) const
{
    Refresh();
    if (characterAt_.empty())
        ToUtf8(encoding, std::string(static_cast<LPCSTR>(text_), static_cast<size_t>(text_.GetLength())), characterAt_);
    return characterAt_[static_cast<size_t>(std::clamp(pos, 0, text_.GetLength()))];
}

int CViewSelection::Byte(TextEncoding encoding, int character) const
{
    Character(encoding, 0);
    // A character's bytes all stand at it: the first of them is where it starts.
    return static_cast<int>(std::lower_bound(characterAt_.begin(), characterAt_.end(), character) - characterAt_.begin());
}

std::string CViewSelection::Utf8Text(TextEncoding encoding) const
{
    Refresh();
    const int start = std::min(anchor_, end_);
    const int end = std::max(anchor_, end_);
    return ToUtf8(encoding, std::string(static_cast<LPCSTR>(text_) + start, static_cast<size_t>(end - start)));
}

std::vector<RECT> CViewSelection::Rects(CDC* dc, const CMarkupLayout& layout, LONG top, LONG bottom) const
{
    if (Empty())
        return {};
    // Only the runs of the rows asked about, so that a paint costs what it shows.
    const RunSpan visible = FindVisibleRuns(layout.runs, top, bottom);
    if (visible.first >= visible.end)
        return {};
    const auto& last = *static_cast<const CTextRun*>(layout.runs.GetAt(visible.end - 1));
    const int shownStart = runStarts_[static_cast<size_t>(visible.first)];
    const int shownEnd = runStarts_[static_cast<size_t>(visible.end - 1)] + last.text.GetLength();
    const TextSpan span{std::max(std::min(anchor_, end_), shownStart), std::min(std::max(anchor_, end_), shownEnd)};
    return TextSpanRects(dc, layout, runStarts_, span);
}
