#pragma once
// Reads the images of the program's icons, kept in XPM form: one character a pixel, colours as
// "#RRGGBB" or "None".

#include <cstdint>
#include <vector>

struct XpmImage {
    int width = 0;
    int height = 0;
    // Row by row, 4 bytes a pixel: red, green, blue, alpha.
    std::vector<std::uint8_t> rgba;
};

// False, leaving image empty, for lines that are not such an image.
bool ParseXpm(const char* const* lines, int lineCount, XpmImage& image);
