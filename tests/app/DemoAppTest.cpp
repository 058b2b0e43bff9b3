/*
 * Checks what the demonstration program is built from: icon placement, its markup, the size of its
 * view, and its icon and string resources. Tests that look up resources first call
 * SetProgramResources, because the lookups use whatever was set for the whole program. The last
 * test also covers which library paths can be loaded.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "app/CDemoDlg.h"
#include "demo/DemoResources.h"
#include "demo/MainView.h"
#include "demo/Resource.h"
#include "platform/device/FontEngine.h"
#include "platform/resources/Resources.h"
#include "platform/window/Cursor.h"
#include "platform/window/Module.h"
#include "platform/window/XpmImage.h"

TEST(DemoApp, AMinimisedDialogCentresItsIconWithHalvesTruncatedTowardZero)
{
    struct Case {
        int side;
        int expected;
    };
    // The values fit (side - 32 + 1) / 2 in integer division: 36 gives 5 / 2 = 2, and 20 gives -11
    // / 2 = -5. Rounding down would turn 30 into -1 and 20 into -6.
    const Case cases[] = {{36, 2}, {35, 2}, {32, 0}, {31, 0}, {30, 0}, {20, -5}};
    for (const Case& c : cases) {
        const POINT at = CenterIcon(RECT{0, 0, c.side, c.side}, 32, 32);
        EXPECT_EQ(at.x, c.expected) << c.side;
        EXPECT_EQ(at.y, c.expected) << c.side;
    }
}

TEST(DemoApp, TheDemonstrationMarkupIsTheExampleFile)
{
    // Binary mode keeps line ends as they are in the file, so the comparison is byte for byte.
    std::ifstream file(EXAMPLE_MARKUP_FILE, std::ios::binary);
    const std::string example((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(std::string(kDemoMarkup), example);
}

TEST(DemoApp, TheViewGetsThePlaceholderLessItsBorder)
{
    SetProgramResources(&DemoResources());
    FontEngine fonts;
    // Base units 6 x 13: the group box at (7, 7) 238 x 186 units is (11, 11) 357 x 302 pixels.
    const SIZE size = MainViewClientSize(fonts);
    // One pixel of border on each side comes off: 357 - 2 = 355, and 302 - 2 = 300 below.
    EXPECT_EQ(size.cx, 355);
    EXPECT_EQ(size.cy, 300);
}

TEST(DemoApp, TheIconGroupHoldsA32AndA16PixelImageOfSixteenColours)
{
    SetProgramResources(&DemoResources());
    const IconGroupResource* group = FindIconGroup(IDR_MAINFRAME);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->imageCount, 2);
    // The images are expected in this order, the larger first.
    const int sides[] = {32, 16};
    for (int i = 0; i < 2; ++i) {
        XpmImage image;
        ASSERT_TRUE(ParseXpm(group->images[i].xpm, group->images[i].lineCount, image));
        EXPECT_EQ(image.width, sides[i]);
        EXPECT_EQ(image.height, sides[i]);
        int colours = 0;
        int width = 0;
        int height = 0;
        int perPixel = 0;
        // The first string of an XPM gives width, height, number of colours and characters per
        // pixel, so all four must be read before the colour count is compared.
        ASSERT_EQ(std::sscanf(group->images[i].xpm[0], "%d %d %d %d", &width, &height, &colours, &perPixel), 4);
        // Sixteen colours and the transparent mask.
        EXPECT_EQ(colours, 17);
    }
    EXPECT_NE(LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME)), nullptr);
    // Loading the same icon twice must give the same handle, not a second icon.
    EXPECT_EQ(LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME)),
              LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME)));
}

TEST(DemoApp, StringsAndTheHelpProgramAreFoundOnlyWhereTheyAre)
{
    SetProgramResources(&DemoResources());
    // Room for seven characters and the terminator, which the returned length leaves out; a longer
    // string is cut to fit.
    char text[8];
    EXPECT_EQ(LoadStringA(AfxGetResourceHandle(), IDS_ABOUTBOX, text, sizeof text), 7);
    EXPECT_STREQ(text, "&About ");
    EXPECT_EQ(LoadStringA(AfxGetResourceHandle(), 999, text, sizeof text), 0);

    char folder[MAX_PATH];
    const UINT length = GetWindowsDirectoryA(folder, MAX_PATH);
    ASSERT_GT(length, 0u);
    const std::string help = std::string(folder) + "\\WinHlp32.EXE";
    HMODULE module = LoadLibraryA(help.c_str());
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(FreeLibrary(module));
    // Only the help program under its full path loads: another program in that folder and the bare
    // file name both give null.
    EXPECT_EQ(LoadLibraryA((std::string(folder) + "\\notepad.exe").c_str()), nullptr);
    EXPECT_EQ(LoadLibraryA("winhlp32.exe"), nullptr);
}
