#pragma once

#include "platform/base/Win32Types.h"

// Where a minimised dialog draws its icon: centred in the client area, halves truncated toward
// zero, so an area one pixel smaller than the icon still puts it at 0.
POINT CenterIcon(const RECT& client, int iconWidth, int iconHeight);
