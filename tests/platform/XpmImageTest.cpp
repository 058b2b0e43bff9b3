#include <gtest/gtest.h>

#include <iterator>

#include "platform/window/XpmImage.h"

TEST(XpmImage, ReadsPixelsOfEachColourAndTransparency)
{
    const char* const lines[] = {"3 2 3 1", ". c None", "r c #FF0000", "w c #FFFFFF", "r.w", "wwr"};
    XpmImage image;
    ASSERT_TRUE(ParseXpm(lines, 6, image));
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    const std::vector<std::uint8_t> expected = {255, 0, 0, 255, 0, 0, 0, 0, 255, 255, 255, 255,
                                                255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 255};
    EXPECT_EQ(image.rgba, expected);
}

TEST(XpmImage, RejectsMalformedImages)
{
    struct Case {
        const char* what;
        std::vector<const char*> lines;
    };
    const Case cases[] = {
        {"no header", {}},
        {"header not numbers", {"a b c d"}},
        {"two characters a pixel", {"1 1 1 2", "aa c #000000", "aa"}},
        {"rows missing", {"2 2 1 1", "a c #000000", "aa"}},
        {"short row", {"2 1 1 1", "a c #000000", "a"}},
        {"undefined colour", {"2 1 1 1", "a c #000000", "ab"}},
        {"bad colour", {"1 1 1 1", "a c red", "a"}},
        {"short colour", {"1 1 1 1", "a c #FFF", "a"}},
    };
    for (const Case& c : cases) {
        XpmImage image;
        EXPECT_FALSE(ParseXpm(c.lines.data(), static_cast<int>(c.lines.size()), image)) << c.what;
        EXPECT_TRUE(image.rgba.empty()) << c.what;
    }
}
