#pragma once
// Which press of a click the button press being handled is: 1 for a single click, 2 for a
// double click's second (WM_LBUTTONDBLCLK), 3 for a triple click's third, which comes as
// WM_LBUTTONDOWN as a first press does. Presses count as DoubleClick.h has it.

int GetClickCount();
