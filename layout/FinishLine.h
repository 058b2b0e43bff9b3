#pragma once
// Finishing a line: measuring its text, aligning its runs on one baseline and closing it.

#include "platform/base/CObArray.h"
#include "platform/base/Win32Types.h"
#include "platform/gdi/CDC.h"

// Width and height of the first length bytes of text as one line in the font selected into
// dc, measured on its attribute handle; 0 by 0 when the device cannot measure.
SIZE MeasureText(CDC* dc, LPCSTR text, int length);

// Moves the runs from first to the end of runs down so that each has its baseline lineAscent
// below the line's top; runs with the largest ascent stay where they are.
void AlignBaselines(CObArray& runs, int lineAscent, int first);

// Closes the line whose first run is runs[lineStart]: lineTop moves one pixel below it and
// lineStart to the next line. An empty line gets a blank run as tall as a space in the font
// selected into dc, with line index lineCounter.
void FinishLine(CDC* dc, CObArray& runs, int& lineStart, int& lineTop, int lineCounter);
