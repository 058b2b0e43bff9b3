#pragma once
// The desktop's colours.

#include "platform/Win32Types.h"

constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_BTNFACE = 15;

// COLOR_BTNFACE: the theme's dialog background where a display is open, else a fixed light grey.
// COLOR_WINDOW: white. Other indices give black.
COLORREF GetSysColor(int index);
