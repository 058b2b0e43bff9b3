#pragma once
// A line of UTF-8 text in the order it is shown: runs of one embedding level each, placed left to
// right as the Unicode Bidirectional Algorithm orders them, while the run list keeps the reading
// order.

#include "platform/base/CObArray.h"
#include "platform/gdi/CDC.h"
#include "platform/text/BidiLevels.h"
#include "platform/text/LineBreakFinder.h"

// Reorders the line of runs from first to the end of runs, whose left edge is left. paragraph is
// the direction of the line's paragraph, Neutral until a strong character was seen; a line that
// finds its first strong character sets it. A run whose text changes level is split where it
// does (the parts measured in its font; a link run's parts are links too, in links), each run
// gets its level, and in a right-to-left paragraph a line that was left-aligned is aligned
// right. Parts end between grapheme clusters, which clusters (its text is changed) tells. A line
// that is left-to-right throughout is left as it is; mayHoldRightToLeft false says that no run
// holds a character HoldsRightToLeft finds, and spares looking.
void ReorderBidiLine(CDC* dc, CObArray& runs, int first, CObArray* links, int left, TextDirection& paragraph,
                     LineBreakFinder& clusters, bool mayHoldRightToLeft);
