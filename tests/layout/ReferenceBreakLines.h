#pragma once

#include "platform/base/CObArray.h"
#include "platform/base/Win32Types.h"
#include "platform/gdi/CDC.h"

// The line breaker step by step as first written: the whole rest of a piece is measured at every
// step, the back-off drops one word or separator per measure, and every line break inserts a
// piece into the list. Slow on long text, but plainly right; BreakLines must give what it gives,
// down to the fonts it makes, selects and deletes.
void ReferenceBreakLines(CDC* dc, CObArray& pieces, CObArray& runs, const RECT& layoutRect, CObArray* links);
