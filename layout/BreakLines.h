#pragma once

#include "platform/base/CObArray.h"
#include "platform/base/Win32Types.h"
#include "platform/gdi/CDC.h"

// Turns the pieces into runs on lines that start at layoutRect's left and top edges and stay
// left of its right edge, appending every run to runs and every link run to links (may be
// null). Pieces are cut at line breaks, so the list grows; the caller still owns all of them.
// Each piece's font is selected while it is laid out; the device's own font comes back at the
// end and every font made here is deleted.
void BreakLines(CDC* dc, CObArray& pieces, CObArray& runs, const RECT& layoutRect, CObArray* links);
