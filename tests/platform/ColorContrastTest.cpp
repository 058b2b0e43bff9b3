#include <gtest/gtest.h>

#include "platform/gdi/ColorContrast.h"

TEST(ColorContrast, RatiosOfKnownPairs)
{
    const struct {
        COLORREF a, b;
        double ratio;
    } cases[] = {
        {RGB(0, 0, 0), RGB(255, 255, 255), 21.0},
        {RGB(255, 255, 255), RGB(0, 0, 0), 21.0},
        {RGB(0x80, 0x40, 0x20), RGB(0x80, 0x40, 0x20), 1.0},
        // The usual limits of grey text on white: #767676 passes 4.5, #777777 does not.
        {RGB(0x76, 0x76, 0x76), RGB(255, 255, 255), 4.54},
        {RGB(0x77, 0x77, 0x77), RGB(255, 255, 255), 4.48},
        // A dark theme's face under black text, and the light default.
        {RGB(0x35, 0x35, 0x35), RGB(0, 0, 0), 1.71},
        {RGB(0xC0, 0xC0, 0xC0), RGB(0, 0, 0), 11.54},
        // The channels weigh differently: green most, blue least; red is low in the byte.
        {RGB(255, 0, 0), RGB(0, 0, 0), 5.25},
        {RGB(0, 255, 0), RGB(0, 0, 0), 15.3},
        {RGB(0, 0, 255), RGB(0, 0, 0), 2.44},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.a << " on " << c.b);
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01);
    }
    EXPECT_DOUBLE_EQ(RelativeLuminance(RGB(0, 0, 0)), 0.0);
    EXPECT_DOUBLE_EQ(RelativeLuminance(RGB(255, 255, 255)), 1.0);
}
