#pragma once
// The peers write their pictures as orvanto-render does: 8-bit RGB, zlib level 1, no row filter,
// so that encoding costs all of them the same.

#include <string>

// rows: height rows of width pixels, each pixel 3 bytes (red, green, blue) or 4 bytes in the
// native 32-bit order 0xXXRRGGBB (bytesPerPixel 4), stride bytes apart. Returns false when the
// file cannot be written.
bool WritePeerPng(const std::string& path, const unsigned char* rows, int width, int height, int stride,
                  int bytesPerPixel);
