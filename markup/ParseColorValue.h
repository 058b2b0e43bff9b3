#pragma once

#include <string_view>

#include "platform/base/Win32Types.h"

// Sets color from a colour name (140 names, any case) or '#' and hexadecimal digits; any other
// value leaves it unchanged.
void ParseColorValue(std::string_view value, COLORREF& color);

// The hexadecimal value of the trimmed text; a character that is no digit counts as 0 in its
// place, and only the last eight characters count.
int ParseHexNumber(std::string_view text);
