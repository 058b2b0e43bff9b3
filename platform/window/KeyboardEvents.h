#pragma once
// Inside the window layer: the keyboard focus of a control window.

#include "platform/base/Win32Types.h"

// Makes a window of style WS_TABSTOP take the focus by tabbing, and turns its key and focus
// events into WM_GETDLGCODE, WM_KEYDOWN, WM_SETFOCUS and WM_KILLFOCUS.
void ConnectKeyboardEvents(HWND hWnd);
