// Selecting and finding through the public interface: places at points, words, lines, the text
// of a range, the painted selection and case-folded matches, in both encodings.
#include <gtest/gtest.h>

#include <cairo.h>

#include <optional>
#include <string>
#include <vector>

#include <orvanto/Document.h>

namespace {

using orvanto::Direction;
using orvanto::Document;
using orvanto::Encoding;
using orvanto::Point;
using orvanto::Rect;
using orvanto::TextRange;

// The same three lines read as each encoding: "Hello wide\nworld of café\ntext end".
struct Encoded {
    Encoding encoding;
    const char* markup;
};
const Encoded kThreeLines[] = {
    {Encoding::Windows1252, "Hello wide<br>world <b>of</b> caf\xe9<br>text end"},
    {Encoding::Utf8, "Hello wide<br>world <b>of</b> caf\xc3\xa9<br>text end"},
};

void LayOut(Document& document, const Encoded& encoded)
{
    document.SetMarkup(encoded.markup, encoded.encoding);
    document.Layout(400, 0);
}

// Characters [start, end) of UTF-8 text.
std::string Characters(const std::string& text, int start, int end)
{
    std::string out;
    int character = -1;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++character;
        if (character >= start && character < end)
            out += c;
    }
    return out;
}

const char kShown[] = "Hello wide\nworld of caf\xc3\xa9\ntext end";
constexpr int kShownLength = 33;

// The run holding text, in reading order.
Rect RunRect(const Document& document, const std::string& text)
{
    for (const auto& run : document.Runs()) {
        if (run.text == text)
            return run.rect;
    }
    ADD_FAILURE() << "no run " << text;
    return Rect{};
}

TEST(SelectionTest, PlacesAtPointsAndTheTextBetweenThem)
{
    for (const Encoded& encoded : kThreeLines) {
        SCOPED_TRACE(encoded.markup);
        Document document;
        LayOut(document, encoded);
        ASSERT_EQ(document.Text(), kShown);
        const Rect hello = RunRect(document, "Hello wide");
        const Rect text3 = RunRect(document, "text end");
        // Before a run's first character, past its last, above and below the document.
        EXPECT_EQ(document.TextOffsetAt(Point{hello.left, hello.top + 1}), 0);
        EXPECT_EQ(document.TextOffsetAt(Point{hello.left - 50, -100}), 0);
        EXPECT_EQ(document.TextOffsetAt(Point{1000, document.Height() + 100}), kShownLength);
        EXPECT_EQ(document.TextOffsetAt(Point{1000, hello.top + 1}), 10);
        // A drag from inside "Hello" on the first line to inside "text" on the third.
        const int from = document.TextOffsetAt(Point{hello.left + (hello.right - hello.left) / 3, hello.top + 2});
        const int to = document.TextOffsetAt(Point{text3.left + (text3.right - text3.left) / 4, text3.bottom - 2});
        EXPECT_GT(from, 0);
        EXPECT_LT(from, 5);
        EXPECT_GT(to, 25);
        EXPECT_LT(to, 30);
        EXPECT_EQ(document.TextIn(TextRange{from, to}), Characters(kShown, from, to));
        // Backwards is the same text.
        EXPECT_EQ(document.TextIn(TextRange{to, from}), Characters(kShown, from, to));
        EXPECT_EQ(document.TextIn(TextRange{0, 1000}), kShown);
    }
}

TEST(SelectionTest, WordsAndLinesByTheTextModel)
{
    for (const Encoded& encoded : kThreeLines) {
        SCOPED_TRACE(encoded.markup);
        Document document;
        LayOut(document, encoded);
        struct Case {
            int offset;
            TextRange word;
            TextRange line;
        };
        // "Hello wide|world of café|text end": café's é is a letter in UTF-8 only.
        const bool unicode = encoded.encoding == Encoding::Utf8;
        const Case cases[] = {
            {0, {0, 5}, {0, 10}},
            {3, {0, 5}, {0, 10}},
            {5, {5, 6}, {0, 10}},
            {13, {11, 16}, {11, 24}},
            {21, {20, unicode ? 24 : 23}, {11, 24}},
            {33, {30, 33}, {25, 33}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.offset);
            const TextRange word = document.WordAt(c.offset);
            EXPECT_EQ(word.start, c.word.start);
            EXPECT_EQ(word.end, c.word.end);
            const TextRange line = document.LineAt(c.offset);
            EXPECT_EQ(line.start, c.line.start);
            EXPECT_EQ(line.end, c.line.end);
        }
    }
}

// The share of the image's pixels within rect that are colour.
double Share(cairo_surface_t* image, const Rect& rect, orvanto::Color colour)
{
    cairo_surface_flush(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    int hits = 0, all = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            const auto pixel = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
            hits += pixel == (0xFF000000u | colour.red << 16 | colour.green << 8 | colour.blue);
            ++all;
        }
    }
    return all ? static_cast<double>(hits) / all : 0;
}

TEST(SelectionTest, TheSelectionIsPaintedUnderItsTextOnly)
{
    Document document;
    LayOut(document, kThreeLines[1]);
    EXPECT_EQ(document.Selection(), TextRange{});
    // "wide\nworld": the end of the first line and the start of the second.
    const auto changed = document.SetSelection(TextRange{16, 6});
    ASSERT_TRUE(changed);
    EXPECT_FALSE(document.SetSelection(TextRange{16, 6}));
    const std::vector<Rect> rects = document.RangeRects(TextRange{6, 16});
    ASSERT_EQ(rects.size(), 2u);
    const Rect hello = RunRect(document, "Hello wide");
    const Rect wide = rects[0];
    EXPECT_GT(wide.left, hello.left);
    EXPECT_EQ(wide.right, hello.right);
    EXPECT_EQ(wide.top, hello.top);
    EXPECT_EQ(wide.bottom, hello.bottom);
    EXPECT_EQ(rects[1].left, RunRect(document, "world ").left);
    EXPECT_LT(rects[1].right, RunRect(document, "world ").right);

    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 400, document.Height());
    cairo_t* cr = cairo_create(image);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    const orvanto::Color blue{0, 0, 255};
    document.SetSelectionColor(blue);
    document.Paint(cr, Rect{0, 0, 400, document.Height()});
    // Mostly selection colour behind the glyphs; none left of the selection or on the last line.
    EXPECT_GT(Share(image, wide, blue), 0.5);
    EXPECT_EQ(Share(image, Rect{hello.left, hello.top, wide.left - 1, hello.bottom}, blue), 0);
    EXPECT_EQ(Share(image, RunRect(document, "text end"), blue), 0);
    // A layout clears the selection.
    document.Layout(400, 0);
    EXPECT_EQ(document.Selection(), TextRange{});
    cairo_destroy(cr);
    cairo_surface_destroy(image);
}

TEST(SelectionTest, FindFoldsCaseAndMatchesOverRunsAndLines)
{
    Document document;
    document.SetMarkup("Gr\xc3\xbc\xc3\x9f <b>GR\xc3\x9c\xc3\x9f</b>e long<br>document, long <i>DOCU</i>ment", Encoding::Utf8);
    document.Layout(400, 0);
    ASSERT_EQ(document.Text(), "Gr\xc3\xbc\xc3\x9f GR\xc3\x9c\xc3\x9f" "e long\ndocument, long DOCUment");
    struct Case {
        const char* needle;
        int from;
        Direction direction;
        std::optional<TextRange> found;
    };
    const Case cases[] = {
        {"gr\xc3\xbc\xc3\x9f", 0, Direction::Forward, TextRange{0, 4}},
        {"gr\xc3\xbc\xc3\x9f", 1, Direction::Forward, TextRange{5, 9}},
        // Wrapping past the last match, and backwards past the first.
        {"gr\xc3\xbc\xc3\x9f", 6, Direction::Forward, TextRange{0, 4}},
        {"gr\xc3\xbc\xc3\x9f", 0, Direction::Backward, TextRange{5, 9}},
        {"gr\xc3\xbc\xc3\x9f", 5, Direction::Backward, TextRange{0, 4}},
        // Over a line end, and over runs.
        {"LONG DOCUMENT", 0, Direction::Forward, TextRange{11, 24}},
        {"long document", 12, Direction::Forward, TextRange{26, 39}},
        {"  long   document ", 12, Direction::Forward, TextRange{26, 39}},
        {"nothing", 0, Direction::Forward, std::nullopt},
        {" ", 0, Direction::Forward, std::nullopt},
        {"", 0, Direction::Forward, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.needle) + " from " + std::to_string(c.from));
        const std::optional<TextRange> found = document.Find(c.needle, c.from, c.direction);
        ASSERT_EQ(found.has_value(), c.found.has_value());
        if (found) {
            EXPECT_EQ(found->start, c.found->start);
            EXPECT_EQ(found->end, c.found->end);
        }
    }
    EXPECT_EQ(document.FindAll("long document").size(), 2u);
    EXPECT_EQ(document.FindAll("o").size(), 4u);
    EXPECT_TRUE(document.FindAll("absent").empty());
}

TEST(SelectionTest, FindReadsWindows1252AsItsCharacters)
{
    Document document;
    document.SetMarkup("Caf\xe9 \x80 CAF\xc9", Encoding::Windows1252);
    document.Layout(400, 0);
    const std::vector<TextRange> matches = document.FindAll("caf\xc3\xa9");
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(matches[0], (TextRange{0, 4}));
    EXPECT_EQ(matches[1], (TextRange{7, 11}));
    EXPECT_EQ(document.Find("\xe2\x82\xac", 0), (TextRange{5, 6}));
    EXPECT_EQ(document.TextIn(matches[1]), "CAF\xc3\x89");
}

}  // namespace
