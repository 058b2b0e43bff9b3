// Reading, layout, links, the hot and the focused link, the text as a reader takes it in,
// through the public interface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <orvanto/Document.h>

namespace {

using orvanto::Document;
using orvanto::Point;
using orvanto::Rect;

Point Centre(const Rect& rect)
{
    return Point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Two links on one line with a plain word between them.
const char kTwoLinks[] = "<a href=first>one</a> and <a href=second>two</a>";

TEST(DocumentTest, RunsCarryTheReadersStylesAndTheLayoutsPlaces)
{
    Document document;
    document.SetMarkup("a<b>b</b><br><font color=red size=5><i>c</i></font>");
    const int height = document.Layout(400, 0);
    EXPECT_EQ(height, document.Height());
    const auto runs = document.Runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_FALSE(runs[0].bold);
    EXPECT_EQ(runs[1].text, "b");
    EXPECT_TRUE(runs[1].bold);
    EXPECT_EQ(runs[0].line, runs[1].line);
    EXPECT_EQ(runs[0].rect.right, runs[1].rect.left);
    EXPECT_EQ(runs[2].text, "c");
    EXPECT_TRUE(runs[2].italic);
    EXPECT_EQ(runs[2].htmlSize, 5);
    EXPECT_EQ(runs[2].pointSize, 15);
    EXPECT_EQ(runs[2].color, (orvanto::Color{255, 0, 0}));
    EXPECT_EQ(runs[2].line, runs[1].line + 1);
    EXPECT_EQ(runs[0].rect.left, orvanto::kMargin);
    EXPECT_EQ(runs[0].rect.top, orvanto::kMargin);
    EXPECT_EQ(height, runs[2].rect.bottom);
}

// The width of the one run that text lays out as, in the encoding.
int WidthOf(const std::string& text, orvanto::Encoding encoding)
{
    Document document;
    document.SetMarkup(text, encoding);
    document.Layout(400, 0);
    const auto runs = document.Runs();
    return runs.size() == 1 ? runs[0].rect.right - runs[0].rect.left : -1;
}

TEST(DocumentTest, UTF8MarkupIsMeasuredByCharacterAndNeverBrokenInsideOne)
{
    using orvanto::Encoding;
    // "café" is the same four characters as UTF-8 and as Windows-1252, and the same width.
    EXPECT_EQ(WidthOf("caf\xC3\xA9", Encoding::Utf8), WidthOf("caf\xE9", Encoding::Windows1252));
    // Read as Windows-1252 the two bytes of the é are two characters, "Ã©".
    EXPECT_GT(WidthOf("caf\xC3\xA9", Encoding::Windows1252), WidthOf("caf\xC3\xA9", Encoding::Utf8));

    // A word of Greek letters too long for its line is broken between characters.
    std::string word;
    for (int i = 0; i < 40; ++i)
        word += "\xCE\xB1\xCE\xB2";
    Document document;
    document.SetMarkup(word, Encoding::Utf8);
    EXPECT_EQ(document.MarkupEncoding(), Encoding::Utf8);
    document.Layout(60, 0);
    const auto runs = document.Runs();
    ASSERT_GT(runs.size(), 2u);
    std::string joined;
    for (const auto& run : runs) {
        EXPECT_EQ(run.text.size() % 2, 0u) << "a run ends inside a character";
        EXPECT_EQ(static_cast<unsigned char>(run.text[0]), 0xCE);
        joined += run.text;
    }
    EXPECT_EQ(joined, word);

    // For a reader the text is UTF-8 and the links' places count characters, in either encoding.
    for (const auto& [markup, encoding] :
         {std::pair<std::string, Encoding>{"caf\xC3\xA9 <a href=x>\xCE\xB1\xCE\xB2</a> \xFF", Encoding::Utf8},
          std::pair<std::string, Encoding>{"caf\xE9 <a href=x>ab</a> \xFF", Encoding::Windows1252}}) {
        document.SetMarkup(markup, encoding);
        document.Layout(400, 0);
        const bool utf8 = encoding == Encoding::Utf8;
        EXPECT_EQ(document.Text(), utf8 ? "caf\xC3\xA9 \xCE\xB1\xCE\xB2 \xEF\xBF\xBD" : "caf\xC3\xA9 ab \xC3\xBF");
        const auto links = document.Links();
        ASSERT_EQ(links.size(), 1u);
        EXPECT_EQ(links[0].start, 5);
        EXPECT_EQ(links[0].end, 7);
    }
}

TEST(DocumentTest, ANulByteIsDroppedAndTheMarkupKeptAsGiven)
{
    Document document;
    const std::string markup("a\0b", 3);
    document.SetMarkup(markup);
    EXPECT_EQ(document.Markup(), markup);
    document.Layout(200, 0);
    const auto runs = document.Runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "ab");
}

TEST(DocumentTest, ShortDocumentsAreCentredInTheViewAndLongOnesWrapToItsWidth)
{
    Document document;
    document.SetMarkup("one line");
    document.Layout(300, 200);
    const Rect line = document.Runs().at(0).rect;
    EXPECT_NEAR((line.top + line.bottom) / 2, 100, 10);

    document.SetMarkup(std::string(40, 'x').append(" ").append(std::string(40, 'y')));
    document.Layout(150, 0);
    for (const auto& run : document.Runs())
        EXPECT_LE(run.rect.right, 150 - orvanto::kMargin) << run.text;
    EXPECT_GT(document.Runs().back().line, 0);
}

TEST(DocumentTest, AHigherResolutionGivesATallerDocument)
{
    Document document;
    document.SetMarkup("text<br>more text");
    const int at96 = document.Layout(800, 0, 96);
    const int at192 = document.Layout(800, 0, 192);
    EXPECT_GT(at192, at96 * 3 / 2);
}

TEST(DocumentTest, TheMarkupChangesTheRunsOnlyAtTheNextLayout)
{
    Document document;
    EXPECT_EQ(document.Height(), 0);
    EXPECT_TRUE(document.Runs().empty());
    document.SetMarkup("first");
    document.Layout(200, 0);
    document.SetMarkup("second");
    EXPECT_EQ(document.Runs().at(0).text, "first");
    document.Layout(200, 0);
    EXPECT_EQ(document.Runs().at(0).text, "second");
}

TEST(DocumentTest, LinkAtFindsTheLinkRunUnderAPointOnItsLeftAndTopEdgesOnly)
{
    Document document;
    document.SetMarkup(kTwoLinks);
    document.Layout(400, 0);
    const auto runs = document.Runs();
    ASSERT_EQ(runs.size(), 3u);
    const Rect first = runs[0].rect;
    const Rect plain = runs[1].rect;
    const struct {
        Point point;
        std::optional<std::string> link;
    } cases[] = {
        {Centre(first), "first"},
        {Point{first.left, first.top}, "first"},
        {Point{first.right - 1, first.bottom - 1}, "first"},
        {Point{first.left, first.bottom}, std::nullopt},
        {Centre(plain), std::nullopt},
        {Centre(runs[2].rect), "second"},
        {Point{-10, -10}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(document.LinkAt(c.point), c.link) << c.point.x << "," << c.point.y;
}

TEST(DocumentTest, TheHotLinkMovesWithThePointAndReportsWhatToRepaint)
{
    Document document;
    document.SetMarkup(kTwoLinks);
    document.Layout(400, 0);
    const auto runs = document.Runs();
    const Rect first = runs[0].rect;
    const Rect second = runs[2].rect;

    EXPECT_EQ(document.SetHotLinkAt(Centre(first)), first);
    EXPECT_TRUE(document.Runs()[0].hot);
    EXPECT_EQ(document.SetHotLinkAt(Centre(first)), std::nullopt);
    // Straight from one link onto the other: both change, one rectangle holds both.
    EXPECT_EQ(document.SetHotLinkAt(Centre(second)), (Rect{first.left, first.top, second.right, second.bottom}));
    EXPECT_FALSE(document.Runs()[0].hot);
    EXPECT_TRUE(document.Runs()[2].hot);
    // Off every link, by a point or by clearing.
    EXPECT_EQ(document.SetHotLinkAt(Centre(runs[1].rect)), second);
    EXPECT_EQ(document.ClearHotLink(), std::nullopt);
    document.SetHotLinkAt(Centre(first));
    EXPECT_EQ(document.ClearHotLink(), first);
    // A new layout starts every link cold.
    document.SetHotLinkAt(Centre(first));
    document.Layout(400, 0);
    for (const auto& run : document.Runs())
        EXPECT_FALSE(run.hot);
}

Rect Union(const Rect& a, const Rect& b)
{
    return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

TEST(DocumentTest, TheTextIsTheRunsInReadingOrderAndEachAnchorOneLinkWithItsRangeAndLines)
{
    Document document;
    EXPECT_EQ(document.Text(), "");
    EXPECT_TRUE(document.Links().empty());
    EXPECT_EQ(document.LineHeight(), 0);

    document.SetMarkup("<a href=first>one</a> and <a href=second>two <b>parts</b></a><br>next");
    document.Layout(400, 0);
    const auto runs = document.Runs();
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(document.Text(), "one and two parts\nnext");
    const std::vector<orvanto::Link> links = document.Links();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].target, "first");
    EXPECT_EQ(links[0].start, 0);
    EXPECT_EQ(links[0].end, 3);
    EXPECT_EQ(links[0].lines, (std::vector<Rect>{runs[0].rect}));
    EXPECT_EQ(links[1].target, "second");
    EXPECT_EQ(links[1].start, 8);
    EXPECT_EQ(links[1].end, 17);
    EXPECT_EQ(links[1].lines, (std::vector<Rect>{Union(runs[2].rect, runs[3].rect)}));

    // Wrapped, a link has a rectangle for each line it stands on.
    document.SetMarkup("<a href=wrapped>aaaa bbbb cccc dddd</a>");
    document.Layout(80, 0);
    std::vector<Rect> lines;
    for (const auto& run : document.Runs()) {
        if (lines.empty() || run.rect.top >= lines.back().bottom)
            lines.push_back(run.rect);
        else
            lines.back() = Union(lines.back(), run.rect);
    }
    ASSERT_GT(lines.size(), 1u);
    ASSERT_EQ(document.Links().size(), 1u);
    EXPECT_EQ(document.Links()[0].lines, lines);
}

TEST(DocumentTest, TheLineHeightIsTheBaseStylesTextHeightAtTheResolution)
{
    Document document;
    document.SetMarkup("plain<br><font size=7>big</font>");
    document.Layout(400, 0);
    const Rect plain = document.Runs().at(0).rect;
    EXPECT_GT(document.LineHeight(), 0);
    EXPECT_EQ(document.LineHeight(), plain.bottom - plain.top);
    const int at96 = document.LineHeight();
    document.Layout(400, 0, 192);
    EXPECT_GT(document.LineHeight(), at96 * 3 / 2);
}

TEST(DocumentTest, TheFocusedLinkReportsWhatToRepaintAndANewLayoutClearsIt)
{
    Document document;
    document.SetMarkup(kTwoLinks);
    document.Layout(400, 0);
    const auto runs = document.Runs();
    const Rect first = runs[0].rect;
    const Rect second = runs[2].rect;
    EXPECT_EQ(document.FocusedLink(), -1);

    EXPECT_EQ(document.FocusLink(0), first);
    EXPECT_EQ(document.FocusedLink(), 0);
    EXPECT_EQ(document.FocusLink(0), std::nullopt);
    EXPECT_EQ(document.FocusLink(1), Union(first, second));
    EXPECT_EQ(document.FocusLink(-1), second);
    EXPECT_EQ(document.FocusLink(-1), std::nullopt);
    // The hot link is the pointer's: focusing leaves it alone.
    document.SetHotLinkAt(Centre(second));
    document.FocusLink(0);
    EXPECT_TRUE(document.Runs()[2].hot);
    EXPECT_FALSE(document.Runs()[0].hot);

    document.Layout(400, 0);
    EXPECT_EQ(document.FocusedLink(), -1);
}

TEST(DocumentTest, HtmlIsReadByTheHtmlReaderAndItsAnchorsLeadIntoTheDocument)
{
    const char html[] = "<title>t</title><h1 id=top>Head</h1><p>x &copy; <a href=\"#end\">y</a><p><a name=end>z</a>";
    Document document;
    document.SetMarkup(html, orvanto::Encoding::Utf8, orvanto::Format::Html);
    EXPECT_EQ(document.MarkupFormat(), orvanto::Format::Html);
    EXPECT_FALSE(document.AnchorTop("end"));
    const int height = document.Layout(400, 1000);
    EXPECT_EQ(document.Text(), "Head\nx \xC2\xA9 y\nz");
    const auto runs = document.Runs();
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_TRUE(runs[0].bold);
    // At the top, not centred, however tall the view.
    EXPECT_EQ(runs[0].rect.top, orvanto::kMargin);
    EXPECT_EQ(runs[2].link, "#end");
    ASSERT_TRUE(document.AnchorTop("top") && document.AnchorTop("end"));
    EXPECT_EQ(*document.AnchorTop("top"), orvanto::kMargin);
    EXPECT_GT(*document.AnchorTop("end"), runs[2].rect.bottom);
    EXPECT_LE(*document.AnchorTop("end"), runs[3].rect.top);
    EXPECT_LT(*document.AnchorTop("end"), height);
    EXPECT_FALSE(document.AnchorTop("none"));
    // The two-argument call reads markup.
    document.SetMarkup(html);
    EXPECT_EQ(document.MarkupFormat(), orvanto::Format::Markup);
    document.Layout(400, 1000);
    EXPECT_FALSE(document.AnchorTop("top"));
    EXPECT_EQ(document.Text(), "tHead\nx  y\nz");
}

TEST(DocumentTest, ArgumentsOutsideTheirRangeThrowAndChangeNothing)
{
    Document document;
    document.SetMarkup("text");
    const int height = document.Layout(200, 0);
    EXPECT_THROW(document.Layout(-1, 0), std::invalid_argument);
    EXPECT_THROW(document.Layout(200, -1), std::invalid_argument);
    EXPECT_THROW(document.Layout(200, 0, 0), std::invalid_argument);
    EXPECT_THROW(document.Paint(nullptr, Rect{0, 0, 10, 10}), std::invalid_argument);
    EXPECT_THROW(document.FocusLink(-2), std::invalid_argument);
    EXPECT_THROW(document.FocusLink(0), std::invalid_argument);
    EXPECT_EQ(document.FocusedLink(), -1);
    // Refused before a byte of it is read, as the programs refuse such a file.
    const char byte = 'x';
    EXPECT_THROW(document.SetMarkup(std::string_view(&byte, Document::kMaxMarkupBytes + 1)), std::length_error);
    EXPECT_THROW(document.SetMarkup(std::string_view(&byte, size_t{1} << 31)), std::length_error);
    EXPECT_EQ(document.Markup(), "text");
    EXPECT_EQ(document.Height(), height);
    EXPECT_EQ(document.Runs().size(), 1u);
}

}  // namespace
