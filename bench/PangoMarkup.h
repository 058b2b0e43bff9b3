#pragma once
// Our markup as Pango markup, for laying the same document out with Pango.

#include <string>

#include "platform/base/CString.h"
#include "platform/device/FontEngine.h"

// The pieces of the markup as Pango markup for a layout whose font is the base style's: a span
// wherever the style differs from it, in the face that our fonts realize, at the piece's size,
// weight, slant, underline and colour; a line break is a newline.
std::string PangoMarkupFor(const CString& markup, FontEngine& fonts);

// The base style's font, for the layout as a whole, as a Pango font description.
std::string PangoBaseFont(FontEngine& fonts);
