#include "layout/LayoutMarkup.h"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "layout/CMarkupLayout.h"
#include "model/CTextRun.h"
#include "tests/support/TestDevice.h"

// At 72 dpi the default 10-point style measures 5 pixels a character, 12 pixels a line.
namespace {

CTextRun* RunAt(const CObArray& list, int i)
{
    return static_cast<CTextRun*>(list[i]);
}

// The layout rectangle the view passes for a client area of width x height.
RECT ViewRect(int width, int height)
{
    return RECT{5, 5, width - 5, height - 5};
}

class LayoutMarkupTest : public ::testing::Test {
protected:
    int Layout(const char* markup, const RECT& rect)
    {
        return layout.Layout(&device.dc, markup, CTextStyle(), rect, 0);
    }

    TestDevice device;
    CMarkupLayout layout;
};

}  // namespace

TEST_F(LayoutMarkupTest, MarkupWithoutPiecesGivesNothingAndLeavesTheDeviceAlone)
{
    for (const char* markup : {"", "<b><i></i></b>", "<p align=center></p>"}) {
        EXPECT_EQ(Layout(markup, ViewRect(400, 300)), 0) << markup;
        EXPECT_EQ(layout.runs.GetSize(), 0) << markup;
        EXPECT_EQ(layout.links.GetSize(), 0) << markup;
    }
    EXPECT_EQ(device.Protocol(), "");
}

TEST_F(LayoutMarkupTest, PiecesWithoutRunsGiveHalfTheHeight)
{
    struct Case {
        RECT rect;
        int height;
    };
    const Case cases[] = {
        {ViewRect(400, 300), 145}, {RECT{5, 5, 395, 12}, 3}, {RECT{5, 5, 395, 6}, 0},
        {RECT{5, 5, 395, 5}, 0},   {ViewRect(0, 0), 0},
    };
    // An entity that stands for nothing leaves a piece with empty text.
    for (const Case& c : cases)
        EXPECT_EQ(Layout("&nothing;", c.rect), c.height) << c.rect.bottom;
    EXPECT_EQ(layout.runs.GetSize(), 0);
}

TEST_F(LayoutMarkupTest, AShortDocumentIsCentredVertically)
{
    struct Case {
        int bottom;
        int height;
        int firstTop;
    };
    // The lowest run ends at 17; the room is measured from the origin, not from the top margin.
    const Case cases[] = {
        {295, 153, 141},  // (290 - 17) / 2 = 136
        {29, 20, 8},      // a difference of 7 moves by 3
        {22, 17, 5},      // as tall as the room: no move
        {12, 17, 5},      // taller
        {-100, 17, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Layout("Hello", RECT{5, 5, 395, c.bottom}), c.height) << c.bottom;
        ASSERT_EQ(layout.runs.GetSize(), 1);
        EXPECT_EQ(RunAt(layout.runs, 0)->rect.top, c.firstTop) << c.bottom;
        EXPECT_EQ(RunAt(layout.runs, 0)->rect.bottom, c.height) << c.bottom;
    }
}

TEST_F(LayoutMarkupTest, AnyViewSizeGivesALayout)
{
    struct Case {
        RECT rect;
        int runs;
        int height;
    };
    const Case cases[] = {
        // One character a line, then the empty line that closing the centred block leaves.
        {ViewRect(0, 0), 5, 69},
        {ViewRect(-50, -50), 5, 69},
        {ViewRect(1, 1), 5, 69},
        {ViewRect(100000, 100000), 1, 50003},
        // The whole int range: the room 2^32 - 1 halves to INT_MAX, and nothing overflows.
        {RECT{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 1, INT_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Layout("<center>ab cd</center>", c.rect), c.height) << c.rect.right;
        EXPECT_EQ(layout.runs.GetSize(), c.runs) << c.rect.right;
    }
}

TEST_F(LayoutMarkupTest, LinesAreAlignedAndLinksListed)
{
    const int height = Layout("<p align=right>ab</p><a href=www.debian.org>Debian</a> x<br><center>mid</center>",
                              RECT{5, 5, 105, 0});
    std::vector<std::string> texts;
    for (int i = 0; i < layout.runs.GetSize(); ++i)
        texts.push_back(std::string(RunAt(layout.runs, i)->text));
    ASSERT_EQ(texts, (std::vector<std::string>{"ab", "Debian", " x", "mid"}));
    EXPECT_EQ(RunAt(layout.runs, 0)->rect.right, 104);
    EXPECT_EQ(RunAt(layout.runs, 1)->rect.left, 5);
    EXPECT_EQ(RunAt(layout.runs, 3)->rect.left, 5 + (105 - 20) / 2);
    EXPECT_EQ(height, 5 + 3 * 13 - 1);
    ASSERT_EQ(layout.links.GetSize(), 1);
    EXPECT_EQ(layout.links[0], layout.runs[1]);
    EXPECT_EQ(RunAt(layout.links, 0)->linkTarget, "www.debian.org");
}

TEST_F(LayoutMarkupTest, ALayoutReplacesTheOldRunsDeletingEachOnce)
{
    struct CountedRun : CTextRun {
        explicit CountedRun(int* d) : deaths(d) {}
        ~CountedRun() override { ++*deaths; }
        int* deaths;
    };
    int deaths = 0;
    for (int i = 0; i < 3; ++i) {
        auto* run = new CountedRun(&deaths);
        layout.runs.Add(run);
        if (i != 1)
            layout.links.Add(run);
    }
    Layout("<a href=x>go</a> on", ViewRect(400, 300));
    EXPECT_EQ(deaths, 3);
    ASSERT_EQ(layout.runs.GetSize(), 2);
    ASSERT_EQ(layout.links.GetSize(), 1);
    EXPECT_EQ(layout.links[0], layout.runs[0]);
}

TEST_F(LayoutMarkupTest, LayoutMakesOneFontALookAndPaintingOneARun)
{
    Layout("a<b>b</b><br>c d", RECT{0, 0, 10, 0});
    // Pieces "a", "b", "\r\n", "c d" in two looks; the last wraps into two runs.
    EXPECT_EQ(device.Protocol(), "+0 S0 +1 S1 S0 S* -0 -1");
    ASSERT_EQ(layout.runs.GetSize(), 4);
    device.Restart();
    layout.Draw(&device.dc, RGB(255, 0, 0), 1);
    EXPECT_EQ(device.Protocol(), "M1 +0 S0 C#000000 D'a' +1 S1 -0 C#000000 D'b' +2 S2 -1 C#000000 D'c' "
                                 "+3 S3 -2 C#000000 D'd' S* C#000000 -3");
    EXPECT_EQ(device.watch.selectedDeletions, 0);
    EXPECT_EQ(device.watch.LiveFonts(), 0);
}

// The first screen of a long document is laid out without the rest, within a paragraph without
// tags too, and is what the whole layout makes of it.
TEST_F(LayoutMarkupTest, AStoppedLayoutEndsWithinALongParagraph)
{
    std::string paragraph;
    std::string pieces;
    for (int i = 0; i < 30000; ++i) {
        paragraph += "word ";
        pieces += i % 7 == 3 ? "<b>bold</b> " : "plain ";
    }
    for (const std::string& markup : {paragraph, pieces}) {
        const CString source = markup.c_str();
        CMarkupLayout whole;
        whole.Layout(&device.dc, source, CTextStyle(), ViewRect(400, 300), 0);
        LayoutLimit limit;
        limit.stopBelow = 120;
        bool complete = true;
        layout.LayoutUntil(&device.dc, source, CTextStyle(), ViewRect(400, 300), 0, TextEncoding::Windows1252,
                           MarkupFormat::Markup, limit, &complete);
        EXPECT_FALSE(complete);
        ASSERT_GT(layout.runs.GetSize(), 0);
        EXPECT_LT(layout.runs.GetSize(), whole.runs.GetSize() / 100) << "the rest was laid out too";
        const RECT last = RunAt(layout.runs, layout.runs.GetSize() - 1)->rect;
        EXPECT_GT(last.bottom, 120);
        EXPECT_LT(last.top, 120);
        for (int i = 0; i < layout.runs.GetSize(); ++i) {
            const CTextRun& part = *RunAt(layout.runs, i);
            const CTextRun& full = *RunAt(whole.runs, i);
            EXPECT_EQ(part.text, full.text) << i;
            EXPECT_EQ(part.rect.left, full.rect.left) << i;
            EXPECT_EQ(part.rect.top, full.rect.top) << i;
            EXPECT_EQ(part.rect.right, full.rect.right) << i;
            EXPECT_EQ(part.rect.bottom, full.rect.bottom) << i;
        }
    }
}
