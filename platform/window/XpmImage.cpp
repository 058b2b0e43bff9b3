#include "platform/window/XpmImage.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct Colour {
    bool defined = false;
    std::array<std::uint8_t, 4> rgba{};
};

bool ParseColour(const char* spec, Colour& colour)
{
    // "<char> c <value>"
    const char* value = std::strstr(spec + 1, " c ");
    if (!value)
        return false;
    value += 3;
    while (*value == ' ')
        ++value;
    if (std::strcmp(value, "None") == 0) {
        colour.defined = true;
        colour.rgba = {0, 0, 0, 0};
        return true;
    }
    unsigned red = 0;
    unsigned green = 0;
    unsigned blue = 0;
    int used = 0;
    if (std::sscanf(value, "#%2x%2x%2x%n", &red, &green, &blue, &used) != 3 || used != 7 || value[7] != '\0')
        return false;
    colour.defined = true;
    colour.rgba = {static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green), static_cast<std::uint8_t>(blue),
                   255};
    return true;
}

}  // namespace

bool ParseXpm(const char* const* lines, int lineCount, XpmImage& image)
{
    image = XpmImage{};
    int width = 0;
    int height = 0;
    int colourCount = 0;
    int charsPerPixel = 0;
    if (lineCount < 1 || std::sscanf(lines[0], "%d %d %d %d", &width, &height, &colourCount, &charsPerPixel) != 4)
        return false;
    if (width <= 0 || height <= 0 || width > 256 || height > 256 || charsPerPixel != 1 || colourCount < 1 ||
        colourCount > 256 || lineCount != 1 + colourCount + height)
        return false;
    std::array<Colour, 256> palette{};
    for (int i = 0; i < colourCount; ++i) {
        const char* spec = lines[1 + i];
        if (!spec[0] || !ParseColour(spec, palette[static_cast<unsigned char>(spec[0])]))
            return false;
    }
    std::vector<std::uint8_t> rgba;
    rgba.reserve(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int row = 0; row < height; ++row) {
        const char* pixels = lines[1 + colourCount + row];
        if (std::strlen(pixels) != static_cast<size_t>(width))
            return false;
        for (int column = 0; column < width; ++column) {
            const Colour& colour = palette[static_cast<unsigned char>(pixels[column])];
            if (!colour.defined)
                return false;
            rgba.insert(rgba.end(), colour.rgba.begin(), colour.rgba.end());
        }
    }
    image.width = width;
    image.height = height;
    image.rgba = std::move(rgba);
    return true;
}
