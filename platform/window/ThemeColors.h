#pragma once
// The desktop theme's colours.

#include "platform/base/Win32Types.h"

// COLOR_BTNFACE: the theme's dialog background, asked for anew each time, where a display is
// open and the theme names one on which black text reads (a contrast of at least 4.5:1).
bool ThemeSysColor(int index, COLORREF* colour);
