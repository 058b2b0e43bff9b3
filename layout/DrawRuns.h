#pragma once

#include "platform/CDC.h"
#include "platform/CObArray.h"
#include "platform/Win32Types.h"

// Paints every run that meets the device's clip in its own font and colour at its rectangle, the
// hot one in hotColor and with hotUnderline. The device keeps background mode TRANSPARENT and
// gets its font and text colour back; the runs are not changed.
void DrawRuns(CDC* dc, const CObArray& runs, COLORREF hotColor, BYTE hotUnderline);
