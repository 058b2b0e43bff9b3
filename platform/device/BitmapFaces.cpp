#include "platform/device/BitmapFaces.h"

#include <strings.h>

namespace {

struct BitmapSize {
    const char* face;
    // The character (em) height and the cell height that pick the bitmap.
    int emHeight;
    int cellHeight;
    int ascent;
};

// MS Sans Serif 8 pt on a 96-dpi screen: a cell of 13 pixels, 11 above the baseline, with 2 of
// internal leading; its dialog base units are 6 x 13.
constexpr BitmapSize kBitmapSizes[] = {
    {"MS Sans Serif", 11, 13, 11},
};

}  // namespace

bool FindBitmapCell(const FontRequest& spec, BitmapCell* cell)
{
    for (const BitmapSize& size : kBitmapSizes) {
        if (strcasecmp(spec.face.c_str(), size.face) != 0)
            continue;
        if (spec.height != -size.emHeight && spec.height != size.cellHeight)
            continue;
        *cell = BitmapCell{size.emHeight, size.ascent, size.cellHeight - size.ascent};
        return true;
    }
    return false;
}

void ApplyBitmapCell(const BitmapCell& cell, TEXTMETRICA& metrics)
{
    metrics.tmAscent = cell.ascent;
    metrics.tmDescent = cell.descent;
    metrics.tmHeight = cell.ascent + cell.descent;
}
