#pragma once
// Drawing the keyboard focus during WM_PAINT.

#include "platform/base/Win32Types.h"
#include "platform/gdi/Gdi.h"

// A dotted frame just inside rect (logical coordinates), every other pixel inverted, as Windows
// marks a focused item; drawing it twice takes it away.
BOOL DrawFocusRect(HDC dc, const RECT* rect);
// The desktop theme's focus indicator of the window around rect (logical coordinates).
BOOL DrawThemeFocus(HWND hWnd, HDC dc, const RECT* rect);
