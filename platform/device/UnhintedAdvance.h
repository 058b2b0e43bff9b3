#pragma once
// Faces whose gasp table turns grid-fitting off at small sizes are not hinted there: their
// advances are the design advances scaled, as the rasterizer places outlines, and rounded.

#include <ft2build.h>
#include FT_FREETYPE_H

// Whether the face grid-fits its glyphs at this em height; a face without a gasp table does.
bool GridFitsAt(FT_Face face, int emHeight);
// The glyph's design advance at this em height: scaled to 1/64 pixel, then rounded to whole
// pixels; 0 when the face has no advance for it.
int UnhintedAdvance(FT_Face face, unsigned glyph, int emHeight);
