#pragma once

#include "platform/base/Win32Types.h"
#include "platform/gdi/CDC.h"

// Width and height of the first length bytes of text as one line in the font selected into
// dc, measured on its attribute handle; 0 by 0 when the device cannot measure.
SIZE MeasureText(CDC* dc, LPCSTR text, int length);
