#include "layout/StyleFonts.h"

#include <gtest/gtest.h>

#include "tests/support/TestDevice.h"

namespace {

SharedStyle Look(double pointSize, BYTE bold = 0, COLORREF color = 0)
{
    SharedStyle style;
    style.Edit().pointSize = pointSize;
    style.Edit().bold = bold;
    style.Edit().color = color;
    return style;
}

}  // namespace

TEST(StyleFonts, LooksThatMakeOneFontShareItAndAReselectionTouchesNothing)
{
    TestDevice device;
    {
        StyleFonts fonts(&device.dc);
        const SharedStyle plain = Look(10);
        fonts.Select(plain);
        fonts.Select(plain);
        // Another record of the same font, one in another colour: the same font.
        fonts.Select(Look(10));
        fonts.Select(Look(10, 0, RGB(1, 2, 3)));
        fonts.Select(Look(10, 1));
        fonts.Select(Look(20));
        fonts.Select(plain);
        EXPECT_EQ(device.watch.LiveFonts(), 3);
        fonts.Release();
    }
    EXPECT_EQ(device.Protocol(), "+0 S0 +1 S1 +2 S2 S0 S* -0 -1 -2");
    EXPECT_EQ(device.watch.createdSpecs[1].weight, FW_BOLD);
}

TEST(StyleFonts, PastItsKeepTheOldestFontGoesButNeverTheSelectedOne)
{
    TestDevice device;
    StyleFonts fonts(&device.dc);
    const SharedStyle first = Look(1);
    fonts.Select(first);
    for (std::size_t i = 1; i <= StyleFonts::kKept; ++i) {
        fonts.Select(first);
        fonts.Select(Look(1.0 + static_cast<double>(i)));
        EXPECT_LE(device.watch.LiveFonts(), static_cast<int>(StyleFonts::kKept));
    }
    // The first look was selected whenever a font had to go, so the second went; back to the
    // second look, a new font is made.
    const int made = static_cast<int>(device.watch.createdSpecs.size());
    fonts.Select(first);
    EXPECT_EQ(static_cast<int>(device.watch.createdSpecs.size()), made);
    fonts.Select(Look(2));
    EXPECT_EQ(static_cast<int>(device.watch.createdSpecs.size()), made + 1);
    fonts.Release();
    EXPECT_EQ(device.watch.LiveFonts(), 0);
    EXPECT_EQ(device.watch.selectedDeletions, 0);
}

TEST(StyleFonts, LeavingScopeGivesTheDeviceItsFontBackBeforeDeleting)
{
    TestDevice device;
    {
        StyleFonts fonts(&device.dc);
        fonts.Select(Look(12));
    }
    EXPECT_EQ(device.Protocol(), "+0 S0 S* -0");
}
