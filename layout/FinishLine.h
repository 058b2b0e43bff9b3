#pragma once

#include "platform/base/CObArray.h"
#include "platform/gdi/CDC.h"

// Closes the line whose first run is runs[lineStart]: lineTop moves one pixel below it and
// lineStart to the next line. An empty line gets a blank run as tall as a space in the font
// selected into dc, with line index lineCounter.
void FinishLine(CDC* dc, CObArray& runs, int& lineStart, int& lineTop, int lineCounter);
