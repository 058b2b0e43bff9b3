#pragma once
// A device context's logical pixels per inch, set apart from its device's: what is laid out and
// drawn through it in points comes out that much larger or smaller.

#include "platform/gdi/GdiTypes.h"

// 0 gives the device's own back. Returns the one set before (0: the device's).
int SetLogPixelsY(HDC dc, int logPixelsY);
