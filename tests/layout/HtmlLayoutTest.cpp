// What the line breaker makes of the HTML reader's blocks, rules and anchors.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "layout/CMarkupLayout.h"
#include "model/CTextRun.h"
#include "platform/device/FontEngine.h"
#include "platform/device/ImageDevice.h"
#include "platform/gdi/CDC.h"

namespace {

constexpr RECT kRect{5, 5, 305, 100000};

class HtmlLayoutTest : public ::testing::Test {
protected:
    HtmlLayoutTest() : image_(fonts_, 0, 0, 96) { dc_.Attach(image_.CreateDC()); }

    void Layout(const std::string& html, MarkupFormat format = MarkupFormat::Html)
    {
        layout_.Layout(&dc_, CString(html.data(), static_cast<int>(html.size())), CTextStyle(), kRect, 0,
                       TextEncoding::Utf8, format);
    }
    const CTextRun& Run(const std::string& text) const
    {
        for (int i = 0; i < layout_.runs.GetSize(); ++i) {
            const auto* run = static_cast<const CTextRun*>(layout_.runs[i]);
            if (std::string(static_cast<const char*>(run->text)) == text)
                return *run;
        }
        ADD_FAILURE() << "no run " << text;
        return *static_cast<const CTextRun*>(layout_.runs[0]);
    }

    FontEngine fonts_;
    ImageDevice image_;
    CDC dc_;
    CMarkupLayout layout_;
};

TEST_F(HtmlLayoutTest, BlocksIndentAndSpaceTheirLines)
{
    Layout("<p>a</p><blockquote>b</blockquote><ul><li>c</ul>");
    // 25 points are 33 pixels at 96 dots per inch; a paragraph's 10 points of room 13.
    EXPECT_EQ(Run("a").rect.left, 5);
    EXPECT_EQ(Run("b").rect.left, 5 + 33);
    EXPECT_GE(Run("b").rect.top - Run("a").rect.bottom, 13);
    // The marker hangs left of where the item's lines start.
    EXPECT_EQ(Run("c").rect.left, 5 + 33);
    EXPECT_EQ(Run("\xE2\x80\xA2 ").rect.right, 5 + 33);
    EXPECT_EQ(Run("\xE2\x80\xA2 ").lineIndex, Run("c").lineIndex);
    EXPECT_EQ(Run("\xE2\x80\xA2 ").rect.top, Run("c").rect.top);
}

TEST_F(HtmlLayoutTest, SubscriptsAndSuperscriptsShiftFromOneBaseline)
{
    Layout("<p>z</p><p>a<sup>2</sup>b<sub>2</sub>c</p><p>d</p>");
    // The text around them keeps one baseline.
    EXPECT_EQ(Run("a").rect.top, Run("b").rect.top);
    EXPECT_EQ(Run("a").rect.top, Run("c").rect.top);
    const CTextRun* sup = nullptr;
    const CTextRun* sub = nullptr;
    for (int i = 0; i < layout_.runs.GetSize(); ++i) {
        const auto* run = static_cast<const CTextRun*>(layout_.runs[i]);
        if (run->text == CString("2"))
            (sup ? sub : sup) = run;
    }
    ASSERT_TRUE(sup && sub);
    EXPECT_EQ(sup->lineIndex, Run("a").lineIndex);
    // Both in the same font: 4.08 points up is 5 pixels, 2.75 down 4.
    EXPECT_EQ(sub->rect.top - sup->rect.top, 9);
    EXPECT_LT(sup->rect.top, Run("a").rect.top);
    EXPECT_GT(sub->rect.bottom, Run("a").rect.bottom);
    // The line grows by what they stand out of it: the room between lines stays.
    EXPECT_EQ(sup->rect.top - Run("z").rect.bottom, Run("d").rect.top - sub->rect.bottom);
}

TEST_F(HtmlLayoutTest, TableColumnsStandAlignedAcrossRows)
{
    Layout("<table><tr><th>H</th><td>x</td><td>y</td></tr>"
           "<tr><td>a much wider cell</td><td>wide too</td><td>z</td></tr></table><p>after</p>");
    // Each column starts where its cells start in every row, as wide as its widest cell and the gap.
    EXPECT_EQ(Run("x").rect.left, Run("wide too").rect.left);
    EXPECT_EQ(Run("y").rect.left, Run("z").rect.left);
    EXPECT_GT(Run("x").rect.left, Run("a much wider cell").rect.right);
    EXPECT_LE(Run("x").rect.left - Run("a much wider cell").rect.right, 8);
    EXPECT_GT(Run("y").rect.left, Run("wide too").rect.right);
    // The header is bold and centred over its column.
    EXPECT_TRUE(Run("H").style->bold);
    const int columnMiddle = (Run("a much wider cell").rect.left + Run("a much wider cell").rect.right) / 2;
    EXPECT_NEAR((Run("H").rect.left + Run("H").rect.right) / 2, columnMiddle, 2);
    // A row is a line, the next row the next line, and the text after comes below.
    EXPECT_EQ(Run("H").lineIndex, Run("y").lineIndex);
    EXPECT_EQ(Run("z").lineIndex, Run("H").lineIndex + 1);
    EXPECT_GT(Run("after").rect.top, Run("z").rect.bottom);
    EXPECT_EQ(Run("after").lineIndex, Run("z").lineIndex + 1);
}

TEST_F(HtmlLayoutTest, AnAnchorInACellLeadsToItsLineInTheRow)
{
    Layout("<table><tr><td>short</td><td><span id=tall></span>top<br>2<br>3</td><td>x<p id=end></td></tr></table>");
    int top = -1;
    ASSERT_TRUE(layout_.FindAnchor(CString("tall"), &top));
    // The short cells stand lower, in the middle of the row; the tall one's anchor stays with its text.
    EXPECT_GT(Run("short").rect.top, Run("top").rect.top);
    EXPECT_EQ(top, Run("top").rect.top);
    ASSERT_TRUE(layout_.FindAnchor(CString("end"), &top));
    EXPECT_LE(top, Run("3").rect.bottom + 1);
}

TEST_F(HtmlLayoutTest, AnAnchorInARowWithoutTextLeadsToWhereTheRowStands)
{
    Layout("<table><tr><td>text</td></tr><tr><a name=n href=#n></a></tr></table>");
    int top = -1;
    ASSERT_TRUE(layout_.FindAnchor(CString("n"), &top));
    // Within the document: the empty row takes no room below the last text.
    EXPECT_GT(top, Run("text").rect.top);
    EXPECT_LE(top, Run("text").rect.bottom + 1);
}

TEST_F(HtmlLayoutTest, ATableOfTooManyCellsIsRowsOfCellsAGapApart)
{
    std::string html = "<table><tr><td>first</td><td>second</td></tr>";
    for (int i = 0; i < 10000; ++i)
        html += "<tr><td>a<td>b";
    Layout(html + "</table>after");
    EXPECT_EQ(Run("first").lineIndex, Run("second").lineIndex);
    EXPECT_EQ(Run("first").rect.right, Run("   ").rect.left);
    EXPECT_FALSE(Run("first").placed);
    EXPECT_EQ(Run("after").lineIndex, 10001);
}

TEST_F(HtmlLayoutTest, AWideCellWrapsWithinItsShareOfTheWidth)
{
    std::string words;
    for (int i = 0; i < 40; ++i)
        words += "word ";
    Layout("<table><tr><td>left</td><td>" + words + "</td><td>right</td></tr></table>");
    int top = INT_MAX;
    int bottom = 0;
    int lowest = 0;
    for (int i = 0; i < layout_.runs.GetSize(); ++i) {
        const auto* run = static_cast<const CTextRun*>(layout_.runs[i]);
        if (run->text.Find("word") < 0)
            continue;
        EXPECT_GT(run->rect.left, Run("left").rect.right);
        EXPECT_LT(run->rect.right, Run("right").rect.left);
        top = std::min(top, static_cast<int>(run->rect.top));
        bottom = std::max(bottom, static_cast<int>(run->rect.bottom));
        lowest = std::max(lowest, static_cast<int>(run->rect.top));
        EXPECT_EQ(run->lineIndex, Run("left").lineIndex);
    }
    // Wrapped onto several lines inside the cell, the narrow cells in the middle of its height.
    EXPECT_GT(lowest, top);
    EXPECT_LE(Run("right").rect.right, kRect.right);
    EXPECT_GT(Run("left").rect.top, top);
    EXPECT_LT(Run("left").rect.bottom, bottom);
}

TEST_F(HtmlLayoutTest, ADeepBlockIndentsNoFurtherThanHalfTheWidth)
{
    std::string html;
    for (int i = 0; i < 40; ++i)
        html += "<blockquote>";
    Layout(html + "deep words that wrap on the half that is left of the line");
    const auto* last = static_cast<const CTextRun*>(layout_.runs[layout_.runs.GetSize() - 1]);
    EXPECT_EQ(last->rect.left, 5 + 150);
    EXPECT_LE(last->rect.right, kRect.right);
    EXPECT_GT(last->lineIndex, 0);
}

TEST_F(HtmlLayoutTest, PreformattedLinesDoNotWrapAndOthersDo)
{
    const std::string words = std::string(28, 'w') + " " + std::string(28, 'm');
    Layout("<pre>" + words + "</pre><p>" + words);
    const CTextRun& pre = Run(words);
    EXPECT_GT(pre.rect.right, kRect.right);
    const auto* last = static_cast<const CTextRun*>(layout_.runs[layout_.runs.GetSize() - 1]);
    EXPECT_EQ(std::string(static_cast<const char*>(last->text)), std::string(28, 'm'));
    EXPECT_EQ(last->lineIndex, pre.lineIndex + 2);
    EXPECT_LE(last->rect.right, kRect.right);
}

TEST_F(HtmlLayoutTest, ARuleSpansTheLineBetweenItsNeighbours)
{
    Layout("a<hr>b");
    const auto* rule = static_cast<const CTextRun*>(layout_.runs[1]);
    ASSERT_TRUE(rule->rule);
    EXPECT_TRUE(rule->text.IsEmpty());
    EXPECT_EQ(rule->rect.left, 5);
    EXPECT_EQ(rule->rect.right, kRect.right);
    EXPECT_EQ(rule->rect.bottom - rule->rect.top, 2);
    EXPECT_GT(rule->rect.top, Run("a").rect.bottom);
    EXPECT_GT(Run("b").rect.top, rule->rect.bottom);
    EXPECT_EQ(rule->style->color, RGB(128, 128, 128));
}

TEST_F(HtmlLayoutTest, AnAnchorLeadsToTheTopOfItsLine)
{
    Layout("<p>first</p><h2 id=\"sec\">Second</h2><p>and <a name=in>inline</a>");
    int top = -1;
    ASSERT_TRUE(layout_.FindAnchor("sec", &top));
    const CTextRun& heading = Run("Second");
    EXPECT_LE(top, heading.rect.top);
    EXPECT_GT(top, Run("first").rect.bottom);
    ASSERT_TRUE(layout_.FindAnchor("in", &top));
    EXPECT_LE(top, Run("inline").rect.top);
    EXPECT_GE(top, heading.rect.bottom);
    EXPECT_FALSE(layout_.FindAnchor("Sec", &top));
    // Markup has none, and a new layout forgets the old ones.
    Layout("<a name=sec>x</a>", MarkupFormat::Markup);
    EXPECT_FALSE(layout_.FindAnchor("sec", &top));
}

TEST_F(HtmlLayoutTest, AShortDocumentStandsAtTheTopWhereMarkupIsCentred)
{
    const RECT view{0, 0, 300, 300};
    layout_.Layout(&dc_, "<p id=a>x", CTextStyle(), view, 0, TextEncoding::Utf8, MarkupFormat::Html);
    int top = -1;
    ASSERT_TRUE(layout_.FindAnchor("a", &top));
    EXPECT_EQ(top, 0);
    EXPECT_EQ(Run("x").rect.top, 0);
    layout_.Layout(&dc_, "x", CTextStyle(), view, 0, TextEncoding::Utf8, MarkupFormat::Markup);
    EXPECT_GT(Run("x").rect.top, 100);
}

}  // namespace
