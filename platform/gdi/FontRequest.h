#pragma once
// What a logical font asks of a device backend.

#include <string>

#include "platform/base/Win32Types.h"

struct FontRequest {
    // Negative: a character (em) height; positive: a cell height; 0: the default size.
    int height = 0;
    int weight = 400;
    BYTE italic = 0;
    BYTE underline = 0;
    BYTE strikeOut = 0;
    BYTE charSet = 0;
    // In the encoding of the text it measures and draws, which the device context says.
    std::string face;
};
