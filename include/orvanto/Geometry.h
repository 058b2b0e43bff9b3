#pragma once
// Points, rectangles and colours of the public interface.

#include <cstdint>

namespace orvanto {

// Document pixels, y growing downward, origin at the document's top-left corner.
struct Point {
    int x = 0;
    int y = 0;
};

// Holds the points with left <= x < right and top <= y < bottom.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct Color {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

inline bool operator==(const Color& a, const Color& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

inline bool operator==(const Rect& a, const Rect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace orvanto
