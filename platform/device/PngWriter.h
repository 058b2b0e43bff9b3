#pragma once
// PNG files of 32-bit pixels 0xXXRRGGBB, as cairo's RGB24 images hold them: 8-bit RGB rows
// without row filters, deflated at zlib's fastest level in horizontal bands, one thread a band
// where the image holds enough rows to deflate.

#include <cstdio>

struct PixelRows {
    const unsigned char* data = nullptr;
    int width = 0;
    int height = 0;
    // Bytes from the start of one row to the start of the next.
    int stride = 0;
};

// Writes the image, at least 1 x 1 pixels, to file and flushes it: 0, or the errno value of what
// failed.
int WritePngFile(std::FILE* file, const PixelRows& image);
