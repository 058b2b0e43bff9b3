#pragma once

#include "platform/base/Win32Types.h"

// Where the lines of a block stand, as the HTML reader gives it; markup never sets one, so its
// lines keep the layout's left edge and wrap.
struct CBlockFormat {
    // Points from the layout's left edge to the start of the lines.
    double indent = 0;
    // Points of room above the next line.
    double spaceBefore = 0;
    // 1 when lines end only where the text breaks them, as in preformatted text.
    BYTE noWrap = 0;
};
