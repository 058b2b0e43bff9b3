#pragma once
// Ranges of a laid-out document's text, as DocumentText gives it, in bytes: the place at a
// point, the rectangles a range covers, words, lines and matches.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "layout/CMarkupLayout.h"
#include "platform/base/CString.h"
#include "platform/base/TextEncoding.h"
#include "platform/base/Win32Types.h"
#include "platform/gdi/CDC.h"

// [start, end) of the text; start may be past end while a selection is made backwards.
struct TextSpan {
    int start = 0;
    int end = 0;
};

// The place in the text nearest the document point: on the line at its height (the first above
// the document, the last below it), the character boundary nearest x. runStarts are
// RunTextStarts(layout); dc measures as the layout did.
int TextPositionAt(CDC* dc, const CMarkupLayout& layout, const std::vector<int>& runStarts, POINT point);
// The rectangle of the span's part of each run it meets, in reading order; a run's line height.
std::vector<RECT> TextSpanRects(CDC* dc, const CMarkupLayout& layout, const std::vector<int>& runStarts, TextSpan span);

// Where the boundary before byte pos stands: a rectangle of no width at its x, as tall as its
// run; empty at 0, 0 for a document without runs.
RECT TextPositionRect(CDC* dc, const CMarkupLayout& layout, const std::vector<int>& runStarts, int pos);

// The word holding pos by the text model's word boundaries: a run of ASCII letters in
// Windows-1252, whose lines break after any other byte; UAX #29 in UTF-8. Elsewhere the one
// character at pos.
TextSpan WordAt(TextEncoding encoding, const CString& text, int pos);
// The line holding pos, its "\n" left out.
TextSpan LineAt(const CString& text, int pos);

// The first match of needle in text starting at or after from (forward), or the last one
// starting before from, characters compared by Unicode case folding and any run of white space, line
// ends included, matching any other; positions count characters. Wraps around the text.
std::optional<TextSpan> FindFolded(const std::u32string& text, const std::u32string& needle, int from, bool forward);
// Every match as FindFolded finds them, in reading order, none overlapping.
std::vector<TextSpan> FindAllFolded(const std::u32string& text, const std::u32string& needle);
