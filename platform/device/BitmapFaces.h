#pragma once
// Faces that Windows has as bitmaps and the engine draws with an outline substitute. At a size
// Windows has a bitmap for, text measures with the bitmap's cell, so that whatever is sized from
// the face (dialogs above all) comes out as tall as on Windows.

#include "platform/gdi/FontRequest.h"
#include "platform/gdi/GdiTypes.h"

struct BitmapCell {
    // The em the substitute is drawn at, and the bitmap's ascent and descent, in pixels.
    int emHeight;
    int ascent;
    int descent;
};

// The bitmap cell that spec asks for, or false when its face has no bitmap of that height.
bool FindBitmapCell(const FontRequest& spec, BitmapCell* cell);
// Gives a font's metrics the cell's vertical ones; its advances stay the substitute's.
void ApplyBitmapCell(const BitmapCell& cell, TEXTMETRICA& metrics);
