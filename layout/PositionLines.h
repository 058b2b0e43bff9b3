#pragma once

#include "platform/base/CObArray.h"

// Moves every run down by verticalOffset and every line sideways to the alignment of its first
// run: left stays, centre centres between the line's start and limit, right ends at limit - 1;
// a line already placed stays.
void PositionLines(CObArray& runs, int verticalOffset, int limit);
