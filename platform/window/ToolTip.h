#pragma once
// The tooltip of a window's client area.

#include "platform/base/Win32Types.h"

// Shows UTF-8 text as the client area's tooltip; null or empty removes it.
BOOL SetClientToolTip(HWND hWnd, const char* utf8);
