#pragma once
// The size of a top-level window as the desktop keeps it: what to save and restore between runs.

#include "platform/base/Win32Types.h"

BOOL GetTopLevelSize(HWND hWnd, SIZE& size);
// Asks for the size; a resizable window does not go below its smallest.
BOOL SetTopLevelSize(HWND hWnd, SIZE size);
