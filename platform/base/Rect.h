#pragma once
// Rectangle functions with Windows semantics: right and bottom edges lie outside.

#include "platform/base/Win32Types.h"

BOOL OffsetRect(LPRECT rect, int dx, int dy);
// Grows the rectangle by dx on the left and right and by dy on the top and bottom.
BOOL InflateRect(LPRECT rect, int dx, int dy);
// A point on the left or top edge is inside, one on the right or bottom edge is not.
BOOL PtInRect(LPCRECT rect, POINT point);
// Smallest rectangle holding both; an empty source is ignored. Returns FALSE when the result is empty.
BOOL UnionRect(LPRECT dest, LPCRECT a, LPCRECT b);
