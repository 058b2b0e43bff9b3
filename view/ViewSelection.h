#pragma once
// The view's selection: a stretch of DocumentText in bytes, from where it was begun (anchor) to
// where it was moved (end), kept across layouts of the same text. The text is read from a new
// layout only once the selection is used, so that a layout costs nothing more for it.

#include <string>
#include <vector>

#include "layout/CMarkupLayout.h"
#include "platform/base/CString.h"
#include "platform/base/Win32Types.h"
#include "platform/gdi/CDC.h"
#include "view/TextRanges.h"

class CViewSelection {
public:
    // Takes the text and places of a new layout, which must outlive their use; a different text
    // ends the selection.
    void Reset(const CMarkupLayout& layout);
    // Clamped to the text; returns whether the selection changed.
    bool Select(int anchor, int end);
    bool SelectAll() { return Select(0, Length()); }
    bool Empty() const;
    int Anchor() const;
    int End() const;
    int Length() const;

    // The place in the text nearest the document point.
    int PositionAt(CDC* dc, const CMarkupLayout& layout, POINT point) const;
    TextSpan WordAt(TextEncoding encoding, int pos) const;
    TextSpan LineAt(int pos) const;
    // The character boundary after pos (forward) or before it.
    int Step(TextEncoding encoding, int pos, bool forward) const;
    // Where the boundary before pos stands in the document, as tall as its run.
    RECT RectOf(CDC* dc, const CMarkupLayout& layout, int pos) const;
    // Where byte pos of the text stands in its characters, as screen readers count them, and
    // back: the first byte of character.
    int Character(TextEncoding encoding, int pos) const;
    int Byte(TextEncoding encoding, int character) const;
    // The selected text as UTF-8, lines joined by "\n".
    std::string Utf8Text(TextEncoding encoding) const;
    // The selection's rectangles within the document rows [top, bottom).
    std::vector<RECT> Rects(CDC* dc, const CMarkupLayout& layout, LONG top, LONG bottom) const;

private:
    // Reads the text of the layout last given, if not read yet.
    void Refresh() const;

    const CMarkupLayout* layout_ = nullptr;
    mutable bool stale_ = false;
    mutable CString text_;
    mutable std::vector<int> runStarts_;
    mutable int anchor_ = 0;
    mutable int end_ = 0;
    // The character at each byte position, the end included; made when first asked for, as only
    // screen readers ask.
    mutable std::vector<int> characterAt_;
};
