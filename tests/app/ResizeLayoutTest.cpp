#include <gtest/gtest.h>

#include "app/ResizeLayout.h"

TEST(ResizeLayout, TheViewKeepsItsMarginsAndTheButtonsTheirPlaceAtTheTopRight)
{
    CResizeLayout layout;
    layout.Start(SIZE{480, 300});
    layout.Add(100, RECT{10, 10, 360, 290}, TRUE);
    layout.Add(1, RECT{390, 10, 465, 32}, FALSE);
    const struct {
        SIZE client;
        RECT view, button;
    } cases[] = {
        {SIZE{480, 300}, RECT{10, 10, 360, 290}, RECT{390, 10, 465, 32}},
        {SIZE{880, 600}, RECT{10, 10, 760, 590}, RECT{790, 10, 865, 32}},
        {SIZE{500, 300}, RECT{10, 10, 380, 290}, RECT{410, 10, 485, 32}},
    };
    for (const auto& c : cases) {
        const RECT view = layout.RectFor(100, c.client);
        const RECT button = layout.RectFor(1, c.client);
        EXPECT_EQ(view.left, c.view.left);
        EXPECT_EQ(view.top, c.view.top);
        EXPECT_EQ(view.right, c.view.right) << c.client.cx;
        EXPECT_EQ(view.bottom, c.view.bottom) << c.client.cy;
        EXPECT_EQ(button.left, c.button.left) << c.client.cx;
        EXPECT_EQ(button.right, c.button.right) << c.client.cx;
        EXPECT_EQ(button.top, c.button.top);
        EXPECT_EQ(button.bottom, c.button.bottom);
    }
}
