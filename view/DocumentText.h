#pragma once
// The laid-out document as a reader takes it in: its text in reading order, its links, and the
// height of a style's text, the step the line keys scroll by.

#include <vector>

#include "layout/CMarkupLayout.h"
#include "model/CTextStyle.h"
#include "platform/base/CString.h"
#include "platform/base/Win32Types.h"
#include "platform/gdi/CDC.h"

// One link of the document: the link runs of one anchor, which follow each other in the run
// list and share a target.
struct DocumentLink {
    // Where the link's runs stand in the layout's link list.
    int firstLink;
    int linkCount;
    // Byte positions of the link's text in the document text, end excluded.
    int start;
    int end;
};

// The runs' text in reading order, a "\n" for each new line; the links in the same order.
CString DocumentText(const CMarkupLayout& layout, std::vector<DocumentLink>* links);
// The links only, as DocumentText finds them.
std::vector<DocumentLink> DocumentLinks(const CMarkupLayout& layout);
// Where each run's text starts in DocumentText, in bytes, a run after another.
std::vector<int> RunTextStarts(const CMarkupLayout& layout);
// The document rectangle of each line the link's runs stand on, top to bottom.
std::vector<RECT> LinkLineRects(const CMarkupLayout& layout, const DocumentLink& link);

// The text height of style's font on dc; 0 when dc cannot measure.
int TextHeight(CDC* dc, const CTextStyle& style);
