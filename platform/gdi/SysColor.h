#pragma once
// The desktop's colours.

#include "platform/base/Win32Types.h"

constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_BTNFACE = 15;

// Asks the desktop for a colour; returns false when it has none for the index.
typedef bool (*SysColorSource)(int index, COLORREF* colour);

// The source's colour where it gives one; else COLOR_BTNFACE a fixed light grey, COLOR_WINDOW
// white, COLOR_HIGHLIGHT a light blue, other indices black.
COLORREF GetSysColor(int index);
// The window layer names the desktop's source once it has one; null goes back to the fixed colours.
void SetSysColorSource(SysColorSource source);
