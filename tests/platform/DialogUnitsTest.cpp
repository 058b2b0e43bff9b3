#include <gtest/gtest.h>

#include "platform/device/FontEngine.h"
#include "platform/resources/DialogUnits.h"
#include "platform/window/Window.h"

TEST(DialogUnits, MulDivRoundsHalvesAwayFromZero)
{
    struct Case {
        int a, b, c, expected;
    };
    const Case cases[] = {
        {7, 6, 4, 11},   {5, 6, 4, 8},     {1, 6, 4, 2},  {3, 5, 4, 4},   {238, 6, 4, 357},
        {-7, 6, 4, -11}, {7, -6, 4, -11}, {7, 6, -4, -11}, {0, 6, 4, 0},   {186, 13, 8, 302},
        {1, 1, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(DialogUnits, ControlsConvertPositionAndSizeApart)
{
    // With base units 6 x 12 the x = 5 position is 7.5 -> 8 pixels and the width 5 is also 8,
    // where converting the right edge 10 would give 15 and a width of 7.
    const DialogBaseUnits base{6, 12};
    const DialogItemTemplate item{kButtonClass, 1, "OK", 0, 5, 3, 5, 14, 0};
    const RECT rect = DialogItemRect(item, base);
    EXPECT_EQ(rect.left, 8);
    EXPECT_EQ(rect.top, 5);
    EXPECT_EQ(rect.right, 16);
    EXPECT_EQ(rect.bottom, 26);
    const POINT size = DialogUnitsToPixels(320, 200, base);
    EXPECT_EQ(size.x, 480);
    EXPECT_EQ(size.y, 300);
}

TEST(DialogUnits, BaseUnitsComeFromTheAlphabetOfTheTemplateFont)
{
    FontEngine fonts;
    const DialogTemplate dialog{1, 0, false, 0, 0, 0, 0, 10, 10, "", 8, 0, 0, 0, "MS Sans Serif", nullptr, 0};
    const FontRequest spec = DialogFontRequest(dialog);
    EXPECT_EQ(spec.height, -11);
    EXPECT_EQ(spec.weight, FW_NORMAL);
    const DialogBaseUnits base = DialogFontBaseUnits(fonts, dialog);
    const int alphabet = fonts.TextExtent(spec, TextEncoding::Windows1252, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52).cx;
    EXPECT_EQ(base.cx, (alphabet / 26 + 1) / 2);
    EXPECT_EQ(base.cy, fonts.Metrics(spec, TextEncoding::Windows1252).tmHeight);
    // The bitmap face's 6 x 13, although Liberation Sans stands in for it: its own cell at 11
    // pixels is 12 high, which would make every dialog too short.
    EXPECT_EQ(base.cx, 6);
    EXPECT_EQ(base.cy, 13);
    EXPECT_EQ(fonts.Realize(spec, TextEncoding::Windows1252)->Family(), "Liberation Sans");
}
