/*
 * Pins down what BreakLines produces, using small hand-computed layouts on a recording test
 * device. Each case builds pieces on the heap and hands them to the fixture, which runs the
 * breaker and turns the resulting runs into strings holding text, rectangle and line number, so
 * that one comparison covers wrapping and geometry together. Cases then look into the piece, run
 * and link lists, or into the device's font record, for what the strings leave out. The lists live
 * as long as the fixture, so a case that breaks several layouts must empty pieces and runs between
 * them.
 */
#include "layout/BreakLines.h"

#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/CTextRun.h"
#include "model/DeleteRuns.h"
#include "tests/support/TestDevice.h"

// At 72 dpi a font's em is its point size: 10 points advance 5 pixels a character, ascent 10,
// height 12; 20 points advance 10, ascent 20, height 24.
namespace {

// The caller gets a bare pointer and must put it into the fixture's pieces, directly or through
// Break, since that list is what frees it.
CTextRun* Piece(const char* text, double pointSize = 10, const char* link = "")
{
    auto* piece = new CTextRun;
    piece->text = text;
    piece->style.Edit().pointSize = pointSize;
    piece->linkTarget = link;
    return piece;
}

// The cast is unchecked, so the list may hold nothing but CTextRun objects.
CTextRun* RunAt(const CObArray& list, int i)
{
    return static_cast<CTextRun*>(list[i]);
}

// "text@left,top,right,bottom#line"
std::vector<std::string> Describe(const CObArray& runs)
{
    std::vector<std::string> out;
    for (int i = 0; i < runs.GetSize(); ++i) {
        const CTextRun* r = RunAt(runs, i);
        out.push_back(std::string(r->text) + "@" + std::to_string(r->rect.left) + "," + std::to_string(r->rect.top) +
                      "," + std::to_string(r->rect.right) + "," + std::to_string(r->rect.bottom) + "#" +
                      std::to_string(r->lineIndex));
    }
    return out;
}

// Pieces and runs own their objects, while links holds pointers to objects that runs owns. The
// destructor therefore frees the first two only; freeing links as well would delete its runs
// twice.
class BreakLinesTest : public ::testing::Test {
protected:
    ~BreakLinesTest() override
    {
        DeleteRuns(&pieces);
        DeleteRuns(&runs);
    }

    // Adds to whatever pieces already holds and describes the whole of runs, not just what this
    // call made. BreakLines may also cut entries of pieces, so a test that reads that list
    // afterwards sees the cut ones.
    std::vector<std::string> Break(std::initializer_list<CTextRun*> list, RECT layoutRect)
    {
        for (CTextRun* piece : list)
            pieces.Add(piece);
        BreakLines(&device.dc, pieces, runs, layoutRect, &links);
        return Describe(runs);
    }

    TestDevice device;
    CObArray pieces;
    CObArray runs;
    CObArray links;
};

using Runs = std::vector<std::string>;

}  // namespace

// Seven characters would end at 5 + 35 = 40, on the limit, so the first line keeps one space and
// ends at 35. The three spaces left over vanish at the wrap. Each line starts one pixel below the
// bottom of the one before: 17, then 18.
TEST_F(BreakLinesTest, WrapsAtWordsKeepingTheSpaceThatFitsAndDroppingLeadingOnes)
{
    EXPECT_EQ(Break({Piece("hello    world foo")}, RECT{5, 5, 40, 100}),
              (Runs{"hello @5,5,35,17#0", "world @5,18,35,30#1", "foo@5,31,20,43#2"}));
}

TEST_F(BreakLinesTest, WholeTextMustEndLeftOfTheLimitButACharacterBreakMayEndOnIt)
{
    struct Case {
        const char* text;
        int right;
        Runs runs;
    };
    const Case cases[] = {
        // 10 letters end exactly on the limit: the whole text is backed off to nothing, then
        // broken between characters, where the same edge fits; the line ends after it.
        {"abcdefghij", 55, {"abcdefghij@5,5,55,17#0", "x@5,18,10,30#1"}},
        {"abcdefghijk", 55, {"abcdefghij@5,5,55,17#0", "k@5,18,10,30#1", "x@10,18,15,30#1"}},
        {"abcdefghij", 61, {"abcdefghij@5,5,55,17#0", "x@55,5,60,17#0"}},
        // The line already holds a run: "x" (right edge 60) makes no run there.
        {"abcdefghij", 60, {"abcdefghij@5,5,55,17#0", "x@5,18,10,30#1"}},
    };
    for (const Case& c : cases) {
        DeleteRuns(&pieces);
        DeleteRuns(&runs);
        EXPECT_EQ(Break({Piece(c.text), Piece("x")}, RECT{5, 5, c.right, 100}), c.runs) << c.text << " " << c.right;
    }
}

// After "ab " only 25 pixels remain, too few for the 60 of the long word. It moves down whole, and
// there eight letters reach exactly 40, which a break between characters allows.
TEST_F(BreakLinesTest, AWordTooWideForTheRestOfALineStartsTheNextAndIsBrokenThere)
{
    EXPECT_EQ(Break({Piece("ab "), Piece("cdefghijklmn")}, RECT{0, 0, 40, 100}),
              (Runs{"ab @0,0,15,12#0", "cdefghij@0,13,40,25#1", "klmn@0,26,20,38#2"}));
}

// At least one character must be placed on a line even when none fits, or breaking would never
// advance. The space gets no line of its own.
TEST_F(BreakLinesTest, ALayoutNarrowerThanACharacterPutsOneOnEachLine)
{
    for (const RECT& rect : {RECT{5, 5, 6, 5}, RECT{5, 5, 5, 5}, RECT{5, 5, -100, 0}}) {
        DeleteRuns(&pieces);
        DeleteRuns(&runs);
        EXPECT_EQ(Break({Piece("ab c")}, rect), (Runs{"a@5,5,10,17#0", "b@5,18,10,30#1", "c@5,31,10,43#2"}))
            << rect.right;
    }
}

TEST_F(BreakLinesTest, EmptyLinesGetABlankRunAtXZeroAsTallAsASpaceOfTheirBreak)
{
    // At 20 points the blank run is 24 high, 18 to 42, so the next line starts at 43. Its left
    // edge is 0 although the layout begins at 5.
    auto* linkBreak = Piece("\r\n", 20, "www.example.com");
    linkBreak->style.Edit().bold = 1;
    linkBreak->alignment = 2;
    EXPECT_EQ(Break({Piece("\r\n"), linkBreak, Piece("a")}, RECT{5, 5, 100, 100}),
              (Runs{" @0,5,5,17#0", " @0,18,11,42#1", "a@5,43,10,55#2"}));
    // Blank runs carry the defaults, not their piece's look, and are never links.
    const CTextRun* blank = RunAt(runs, 1);
    EXPECT_EQ(blank->style->pointSize, 10.0);
    EXPECT_EQ(blank->style->bold, 0);
    EXPECT_EQ(blank->alignment, 0);
    EXPECT_EQ(blank->ascent, 0);
    EXPECT_TRUE(blank->linkTarget.IsEmpty());
    EXPECT_EQ(links.GetSize(), 0);
}

TEST_F(BreakLinesTest, LineBreaksInsideAPieceCutItIntoPiecesThatKeepItsLook)
{
    // Only the pair "\r\n" cuts; a lone "\r" or "\n" stays in the text and is measured, making the
    // last run four characters, 20 pixels, wide. Spaces after a hard break are kept, unlike those
    // after a wrap.
    EXPECT_EQ(Break({Piece("ab\r\n\r\n  cd\r\nx\ry\n", 10, "t")}, RECT{5, 5, 100, 100}),
              (Runs{"ab@5,5,15,17#0", " @0,18,5,30#1", "  cd@5,31,25,43#2", "x\ry\n@5,44,25,56#3"}));
    ASSERT_EQ(pieces.GetSize(), 4);
    const char* texts[] = {"ab", "", "  cd", "x\ry\n"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(RunAt(pieces, i)->text, texts[i]);
        EXPECT_EQ(RunAt(pieces, i)->linkTarget, "t");
    }
    // Only the text runs are links, in order.
    ASSERT_EQ(links.GetSize(), 3);
    // Comparing pointers shows that links refers to the very objects in runs, not to copies.
    EXPECT_EQ(links[0], runs[0]);
    EXPECT_EQ(links[1], runs[2]);
    EXPECT_EQ(links[2], runs[3]);
}

TEST_F(BreakLinesTest, AWrapThatLeavesOnlySpacesBeforeABreakAddsAnEmptyLine)
{
    EXPECT_EQ(Break({Piece("abcd     \r\n"), Piece("e")}, RECT{0, 0, 30, 100}),
              (Runs{"abcd @0,0,25,12#0", " @0,13,5,25#1", "e@0,26,5,38#2"}));
}

TEST_F(BreakLinesTest, PiecesWithoutTextMakeNoRun)
{
    EXPECT_EQ(Break({Piece(""), Piece("a"), Piece(""), Piece("b")}, RECT{0, 0, 100, 100}),
              (Runs{"a@0,0,5,12#0", "b@5,0,10,12#0"}));
}

TEST_F(BreakLinesTest, RunsOfALineShareTheBaselineOfTheTallestFont)
{
    struct Case {
        const char* why;
        const char* large;
        int right;
    };
    // Line 1 holds only a small run; it must not inherit line 0's large ascent.
    const Case cases[] = {
        {"hard break", "BB\r\n", 100},
        {"wrap", "BB", 33},
    };
    for (const Case& c : cases) {
        DeleteRuns(&pieces);
        DeleteRuns(&runs);
        EXPECT_EQ(Break({Piece("a"), Piece(c.large, 20), Piece("c")}, RECT{5, 5, c.right, 100}),
                  (Runs{"a@5,15,10,27#0", "BB@10,5,30,29#0", "c@5,30,10,42#1"}))
            << c.why;
        EXPECT_EQ(RunAt(runs, 0)->ascent, 10) << c.why;
        EXPECT_EQ(RunAt(runs, 1)->ascent, 20) << c.why;
    }
}

TEST_F(BreakLinesTest, RunsCopyTheirPieceAndGoToLinksOnlyWithATarget)
{
    auto* piece = Piece("one two", 10, "www.example.com");
    piece->style.Edit().italic = 1;
    piece->style.Edit().color = 0x123456;
    piece->alignment = 1;
    Break({Piece("plain "), piece}, RECT{0, 0, 60, 100});
    ASSERT_EQ(Describe(runs), (Runs{"plain @0,0,30,12#0", "one @30,0,50,12#0", "two@0,13,15,25#1"}));
    ASSERT_EQ(links.GetSize(), 2);
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(links[i - 1], runs[i]);
        EXPECT_EQ(RunAt(runs, i)->linkTarget, "www.example.com");
        EXPECT_EQ(RunAt(runs, i)->style->italic, 1);
        EXPECT_EQ(RunAt(runs, i)->style->color, 0x123456u);
        EXPECT_EQ(RunAt(runs, i)->alignment, 1);
        EXPECT_EQ(RunAt(runs, i)->hot, 0);
    }
}

TEST_F(BreakLinesTest, WorksWithoutALinkList)
{
    pieces.Add(Piece("ab", 10, "t"));
    BreakLines(&device.dc, pieces, runs, RECT{0, 0, 100, 100}, nullptr);
    EXPECT_EQ(Describe(runs), (Runs{"ab@0,0,10,12#0"}));
}

TEST_F(BreakLinesTest, EachLookHasOneFontDeletedOnlyOnceTheDevicesOwnIsBack)
{
    // In the protocol "+" is a font made, "S" one selected, "*" the device's own and "-" one
    // deleted. Even the piece without text has its font made and selected.
    Break({Piece("a"), Piece("", 20), Piece("\r\n"), Piece("b c d e f")}, RECT{0, 0, 20, 100});
    // The third piece has the first one's look again, and the fourth stays in it; wrapping and
    // blank runs select nothing.
    EXPECT_EQ(device.Protocol(), "+0 S0 +1 S1 S0 S* -0 -1");
    EXPECT_EQ(device.watch.LiveFonts(), 0);
    EXPECT_EQ(device.watch.createdSpecs[1].height, -20);
}

TEST_F(BreakLinesTest, NoPiecesTouchNoFont)
{
    // An untouched protocol also means that the device's own font is not selected again.
    EXPECT_TRUE(Break({}, RECT{0, 0, 100, 100}).empty());
    EXPECT_EQ(device.Protocol(), "");
}

TEST_F(BreakLinesTest, ExtremeRectanglesAndFontsStayDefined)
{
    // Edges far out wrap around like 32-bit device arithmetic instead of overflowing.
    Break({Piece("ab"), Piece("c", 1e12)}, RECT{2147483600, 2147483600, 2147483647, 2147483647});
    ASSERT_EQ(runs.GetSize(), 2);
    EXPECT_EQ(RunAt(runs, 0)->rect.left, 2147483600);
    EXPECT_EQ(RunAt(runs, 0)->rect.right, 2147483610);
    // A height clamped to INT_MAX still measures; the run starts a line of its own.
    EXPECT_EQ(RunAt(runs, 1)->text, "c");
    EXPECT_EQ(RunAt(runs, 1)->lineIndex, 1);
    EXPECT_EQ(RunAt(runs, 1)->rect.top, 2147483613);
    EXPECT_EQ(device.watch.LiveFonts(), 0);
}
