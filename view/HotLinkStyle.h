#pragma once
// How the view draws the hot link run.

#include "platform/base/Win32Types.h"

// Pure red, underlined.
constexpr COLORREF kHotLinkColor = 255;
constexpr BYTE kHotLinkUnderline = 1;
