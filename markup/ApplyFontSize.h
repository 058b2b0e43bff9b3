#pragma once

#include <string_view>

#include "model/CTextStyle.h"

// Sets the style's HTML size from an absolute ("4") or relative ("+1", "-2") value and rescales
// its point size from the old size's factor to the new one's.
void ApplyFontSize(std::string_view value, CTextStyle& style);

// The decimal integer that the whole text spells (blanks and tabs around it allowed), else 0;
// numbers beyond the 32-bit range are clamped to it.
int ParseStrictInt(std::string_view text);

// The point-size factor of an HTML size relative to size 3.
double HtmlSizeScale(int htmlSize);
