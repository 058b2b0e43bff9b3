#pragma once
// Which press of a click the button press hWnd is handling is: 1 for a single click, 2 for a
// double click's second (WM_LBUTTONDBLCLK), 3 for a triple click's third, which comes as
// WM_LBUTTONDOWN as a first press does. Presses count as DoubleClick.h has it.

#include "platform/base/Win32Types.h"

int GetClickCount(HWND hWnd);
