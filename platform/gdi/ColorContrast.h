#pragma once
// How well text of one colour reads on another, as the web's accessibility guidelines measure
// it: from 1 (the same luminance) to 21 (black on white); body text wants at least 4.5.

#include "platform/base/Win32Types.h"

constexpr double kReadableContrast = 4.5;

// The colour's relative luminance, 0 for black to 1 for white, of its sRGB channels.
double RelativeLuminance(COLORREF color);
double ContrastRatio(COLORREF a, COLORREF b);
