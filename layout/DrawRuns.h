#pragma once

#include "platform/base/CObArray.h"
#include "platform/base/Win32Types.h"
#include "platform/gdi/CDC.h"

// Paints every run that meets the device's clip in its own font and colour at its rectangle, the
// hot one in hotColor and with hotUnderline. The device keeps background mode TRANSPARENT and
// gets its font and text colour back; the runs are not changed.
void DrawRuns(CDC* dc, const CObArray& runs, COLORREF hotColor, BYTE hotUnderline);
