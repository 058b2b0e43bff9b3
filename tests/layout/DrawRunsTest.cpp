/*
 * Paints hand-built runs through CMarkupLayout::Draw and checks the device calls that come out.
 * AddRun puts runs straight into the layout's list, with no markup or line breaking, so a test
 * chooses text, colour and rectangle itself. The fixture's Draw empties the call record and then
 * paints, and the tests read back either the compact protocol string or the recorded draw calls.
 */
#include "layout/DrawRuns.h"

#include <gtest/gtest.h>

#include "layout/CMarkupLayout.h"
#include "model/CTextRun.h"
#include "tests/support/TestDevice.h"

namespace {

constexpr COLORREF kHotColor = RGB(255, 0, 0);

class DrawRunsTest : public ::testing::Test {
protected:
    // An unusual colour, so that a test can tell the device's own colour coming back from one that
    // a run has set.
    DrawRunsTest() { device.dc.SetTextColor(0x00ABCDEF); }

    CTextRun* AddRun(const char* text, COLORREF color, RECT rect)
    {
        auto* run = new CTextRun;
        run->text = text;
        run->style.Edit().color = color;
        run->rect = rect;
        layout.runs.Add(run);
        return run;
    }

    void Draw(BYTE hotUnderline = 1)
    {
        // Drops what was recorded before, so that the protocol starts at this paint.
        device.backend.calls.clear();
        layout.Draw(&device.dc, kHotColor, hotUnderline);
    }

    TestDevice device;
    CMarkupLayout layout;
};

}  // namespace

TEST_F(DrawRunsTest, AnEmptyListOnlyMakesTheBackgroundTransparent)
{
    Draw();
    EXPECT_EQ(device.Protocol(), "M1");
    EXPECT_EQ(device.watch.created.size(), 0u);
}

TEST_F(DrawRunsTest, EachRunGetsItsFontAndColourAndTheDevicesOwnComeBack)
{
    AddRun("one", 0x0000FF, RECT{5, 5, 20, 17});
    AddRun("two", 0x0000FF, RECT{20, 5, 35, 17});
    AddRun(" ", 0, RECT{0, 18, 5, 30});
    Draw();
    // Also an unchanged colour is set again; a font dies only once another one is selected.
    EXPECT_EQ(device.Protocol(),
              "M1 +0 S0 C#0000ff D'one' +1 S1 -0 C#0000ff D'two' +2 S2 -1 C#000000 D' ' S* C#abcdef -2");
    EXPECT_EQ(device.watch.LiveFonts(), 0);
    // SetTextColor returns the colour it replaces, which is how the test reads what the paint left
    // behind.
    EXPECT_EQ(device.dc.SetTextColor(0), 0x00ABCDEFu);
}

TEST_F(DrawRunsTest, DrawsTheWholeTextFromTheTopLeftCornerClippedToTheRun)
{
    // Shifts drawing up by 100 pixels: the run's top of 105 reaches the device as 5 and its bottom
    // of 117 as 17, while x stays.
    device.dc.SetViewportOrg(0, -100);
    AddRun("a & b", 0, RECT{5, 105, 30, 117});
    Draw();
    const auto draws = device.backend.Calls(DeviceCall::Draw);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].text, "a & b");
    EXPECT_EQ(draws[0].topLeft.x, 5);
    EXPECT_EQ(draws[0].topLeft.y, 5);
    EXPECT_EQ(draws[0].rect.right, 30);
    EXPECT_EQ(draws[0].rect.bottom, 17);
}

TEST_F(DrawRunsTest, TheHotRunTakesTheHotColourAndUnderlineOnly)
{
    struct Case {
        BYTE hot;
        BYTE ownUnderline;
        BYTE hotUnderline;
        COLORREF color;
        BYTE underline;
    };
    // In the second row a hot run loses its own underline because the hot setting is 0; in the
    // third a plain run keeps its own, since the setting counts for hot runs only.
    const Case cases[] = {
        {1, 0, 1, kHotColor, 1},
        {1, 1, 0, kHotColor, 0},
        {0, 1, 0, 0x00FF00, 1},
        {0, 0, 1, 0x00FF00, 0},
    };
    for (const Case& c : cases) {
        CMarkupLayout fresh;
        auto* run = new CTextRun;
        run->text = "link";
        run->rect = RECT{1, 2, 3, 4};
        run->style.Edit().face = "Arial";
        run->style.Edit().pointSize = 20;
        run->style.Edit().bold = 1;
        run->style.Edit().italic = 1;
        run->style.Edit().underline = c.ownUnderline;
        run->style.Edit().color = 0x00FF00;
        run->hot = c.hot;
        fresh.runs.Add(run);
        device.backend.calls.clear();
        fresh.Draw(&device.dc, kHotColor, c.hotUnderline);

        const auto draws = device.backend.Calls(DeviceCall::Draw);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].color, c.color);
        EXPECT_EQ(draws[0].spec.underline, c.underline);
        EXPECT_EQ(draws[0].spec.face, "Arial");
        EXPECT_EQ(draws[0].spec.height, -20);
        EXPECT_EQ(draws[0].spec.weight, 700);
        EXPECT_EQ(draws[0].spec.italic, 1);
        // Painting leaves the run as it was.
        EXPECT_EQ(run->hot, c.hot);
        EXPECT_EQ(run->style->color, 0x00FF00u);
        EXPECT_EQ(run->style->underline, c.ownUnderline);
        EXPECT_EQ(run->rect.right, 3);
    }
}
