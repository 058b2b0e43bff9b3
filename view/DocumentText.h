#pragma once
// The laid-out document as a reader takes it in: its text as shown in reading order, its links,
// and the height of a style's text, the step the line keys scroll by.
//
// The text as shown: a line feed, carriage return or tab of the markup, which shows as a blank,
// is a space; a "\n" stands only where a line break of the text (or a paragraph's end) ends a
// line; a wrapped line ends with its blank, as a label's text does, and an empty line holds
// nothing but its "\n".

#include <string>
#include <vector>

#include "layout/CMarkupLayout.h"
#include "model/CTextRun.h"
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
    // Positions of the link's text in the document text, end excluded: bytes for DocumentText,
    // characters for ReadDocument.
    int start;
    int end;
};

// Where one run's text stands in the text as shown, in characters, end excluded.
struct ShownRun {
    // Index in the layout's run list.
    int run;
    int start;
    int end;
};

// The text as shown in UTF-8, with every place in it counted in characters (code points).
struct DocumentReading {
    std::string text;
    int characters = 0;
    // Every run that shows text, in reading order; the "\n"s and a dropped blank stand between.
    std::vector<ShownRun> runs;
    std::vector<DocumentLink> links;
    // Where each line starts; a line's "\n" ends it.
    std::vector<int> lineStarts;
};

// The text as shown in the layout's encoding; the links' places in bytes of it.
CString DocumentText(const CMarkupLayout& layout, std::vector<DocumentLink>* links);
// The links only, as DocumentText finds them.
std::vector<DocumentLink> DocumentLinks(const CMarkupLayout& layout);
// Where each run's text starts in DocumentText, in bytes, a run after another.
std::vector<int> RunTextStarts(const CMarkupLayout& layout);

// The text as shown in UTF-8, its runs, links and lines in characters.
DocumentReading ReadDocument(const CMarkupLayout& layout);
// The document rectangle of each line the link's runs stand on, top to bottom.
std::vector<RECT> LinkLineRects(const CMarkupLayout& layout, const DocumentLink& link);

// Where words start in the reading, in characters: in UTF-8 by the Unicode word boundaries, in
// Windows-1252 at each ASCII letter after a byte that is none, as the line breaker sees words.
std::vector<int> WordStarts(const DocumentReading& reading, TextEncoding encoding);
// Where sentences start, by the Unicode sentence boundaries.
std::vector<int> SentenceStarts(const DocumentReading& reading);

// The x of each character edge of run's text as shown on dc, from its left edge to its right,
// document pixels: one more than the run has characters. Right to left runs count from the
// right. The run's font is selected while it is measured.
std::vector<int> CharacterEdges(CDC* dc, const CTextRun& run, TextEncoding encoding);

// The text height of style's font on dc; 0 when dc cannot measure.
int TextHeight(CDC* dc, const CTextStyle& style);
