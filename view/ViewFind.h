#pragma once
// The view's matches of a text being found: every match of DocumentText, in bytes, and the
// current one, kept across layouts of the same text.

#include <string>
#include <vector>

#include "layout/CMarkupLayout.h"
#include "platform/base/CString.h"
#include "platform/base/Win32Types.h"
#include "platform/gdi/CDC.h"
#include "view/TextRanges.h"

class CViewFind {
public:
    // Takes the text and places of a new layout; a different text is searched again.
    void Reset(const CMarkupLayout& layout);
    // Finds every match of the UTF-8 needle (by Unicode case folding, white space matching
    // white space); the current one is the first starting at or after byte from, wrapping.
    // Returns the number of matches.
    int Find(const std::string& utf8Needle, int from);
    void Clear();
    // The next (or previous) match becomes the current one; true when that went round the end.
    bool Step(bool backward);

    int Count() const { return static_cast<int>(matches_.size()); }
    // -1 without matches.
    int Current() const { return current_; }
    TextSpan CurrentSpan() const;
    // The rectangles of the matches within the document rows [top, bottom), the current match's
    // apart.
    void Rects(CDC* dc, const CMarkupLayout& layout, LONG top, LONG bottom, std::vector<RECT>& others,
               std::vector<RECT>& current) const;
    // The current match's rectangles, all of them.
    std::vector<RECT> CurrentRects(CDC* dc, const CMarkupLayout& layout) const;

private:
    void Search();

    CString text_;
    std::vector<int> runStarts_;
    // The byte of each character of the text, its end included.
    std::vector<int> byteAt_;
    std::u32string characters_;
    std::u32string needle_;
    std::vector<TextSpan> matches_;
    int current_ = -1;
};
