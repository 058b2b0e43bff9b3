#include "markup/ApplyTag.h"

#include <gtest/gtest.h>

#include "tests/markup/PieceDump.h"

namespace {

// The reader's state around ApplyTag, starting mid-line (atLineStart 0) unless told otherwise.
struct Reader : ReaderState {
    Reader() : ReaderState(CTextStyle(), 0) { atLineStart = 0; }

    void Apply(const char* text) { ApplyTag(text, *this); }
};

}  // namespace

TEST(ApplyTag, FlagTagsAndTheirClosingForms)
{
    struct Case {
        const char* tag;
        int bold, italic, underline;
    };
    const Case cases[] = {
        {"b", 1, 0, 0},       {"strong", 1, 0, 0}, {" B ", 1, 0, 0},
        {"b\r\n", 1, 0, 0},   {"Strong", 1, 0, 0}, {"i", 0, 1, 0},         {"em", 0, 1, 0},
        {"u", 0, 0, 1},       {"b class=x", 0, 0, 0}, {"bold", 0, 0, 0},
    };
    for (const Case& c : cases) {
        Reader r;
        r.Apply(c.tag);
        EXPECT_EQ(r.currentStyle.bold, c.bold) << c.tag;
        EXPECT_EQ(r.currentStyle.italic, c.italic) << c.tag;
        EXPECT_EQ(r.currentStyle.underline, c.underline) << c.tag;
    }
    Reader r;
    for (const char* tag : {"b", "i", "u", "/strong", "/EM", "/u"})
        r.Apply(tag);
    EXPECT_EQ(r.currentStyle.bold + r.currentStyle.italic + r.currentStyle.underline, 0);
    r.Apply("i");
    r.Apply("/i");
    EXPECT_EQ(r.currentStyle.italic, 0);
}

TEST(ApplyTag, BreaksHardAndSoft)
{
    struct Case {
        const char* tag;
        BYTE atLineStart;
        int breaks;
    };
    const Case cases[] = {
        {"br", 1, 1},      {"BR", 0, 1},     {"br/", 0, 0},      {"br /", 0, 0},    {"p", 0, 1},
        {"p", 1, 0},       {"/p", 0, 1},     {"/p", 1, 0},       {"center", 0, 1},  {"center", 1, 0},
        {"/center", 0, 1}, {"pre", 0, 1},    {"param", 0, 1},    {"/pre", 0, 0},    {"center align=x", 0, 0},
    };
    for (const Case& c : cases) {
        Reader r;
        r.atLineStart = c.atLineStart;
        r.Apply(c.tag);
        EXPECT_EQ(r.breakPending, c.breaks) << c.tag << " atLineStart " << int(c.atLineStart);
    }
}

TEST(ApplyTag, Alignment)
{
    struct Case {
        std::vector<const char*> tags;
        int alignment;
    };
    const Case cases[] = {
        {{"p align=CENTER"}, 1},
        {{"p align=right"}, 2},
        {{"P ALIGN=Right"}, 2},
        {{"p align=justify"}, 0},
        {{"p align=right align=left"}, 0},
        {{"p align=right", "p"}, 2},
        {{"p align=right", "p align=justify"}, 2},
        {{"p align=right", "/p"}, 7},
        {{"center"}, 1},
        {{"center", "/center"}, 7},
        {{"p align=right", "/center"}, 7},
        {{"palign=right"}, 0},   // the second character is skipped: the attribute is "lign=right"
        {{"p\talign=right"}, 2},
    };
    for (const Case& c : cases) {
        Reader r;
        r.defaultAlignment = 7;
        r.alignment = 0;
        for (const char* tag : c.tags)
            r.Apply(tag);
        EXPECT_EQ(r.alignment, c.alignment) << c.tags.back();
    }
    Reader wide;
    wide.defaultAlignment = 0x10002;
    wide.Apply("/p");
    EXPECT_EQ(wide.alignment, 2);  // only the low 16 bits are restored
}

TEST(ApplyTag, Hyperlinks)
{
    struct Case {
        std::vector<const char*> tags;
        const char* link;
    };
    const Case cases[] = {
        {{"a href=x"}, "x"},
        {{"A HREF=www.gnu.org"}, "www.gnu.org"},
        {{"a href=\"two words\""}, "two words"},
        {{"a href=x", "a name=y"}, "x"},
        {{"a href=x", "a"}, "x"},
        {{"a href=x", "a href=\"\""}, ""},
        {{"a href=x href=y"}, "y"},
        {{"a href=x", "/a"}, ""},
        {{"a href=x", "/abbr"}, ""},
        {{"a href=x", "abbr"}, "x"},
        {{"ahref=x"}, ""},
        {{"a href=page.htm?a=b"}, "page.htm?a=b"},
    };
    for (const Case& c : cases) {
        Reader r;
        for (const char* tag : c.tags)
            r.Apply(tag);
        EXPECT_EQ(r.linkTarget, c.link) << c.tags.back();
    }
}

TEST(ApplyTag, FontTagsSaveAndRestoreWholeStyles)
{
    Reader r;
    r.Apply("font color=red face=Arial");
    r.Apply("b");
    EXPECT_EQ(r.currentStyle.color, 0x0000FFu);
    EXPECT_EQ(r.currentStyle.face, "Arial");
    r.Apply("/font");
    EXPECT_EQ(r.currentStyle.color, 0u);
    EXPECT_EQ(r.currentStyle.bold, 0);  // the saved style comes back whole
    EXPECT_EQ(r.currentStyle.face, "Times New Roman");
    r.Apply("/font");  // nothing open: no effect
    EXPECT_EQ(r.styleStack.GetSize(), 0);

    for (const char* tag : {"FONT", "fonts", "font"})
        r.Apply(tag);
    EXPECT_EQ(r.styleStack.GetSize(), 3);
    for (const char* tag : {"/fontx", "/FONT"})
        r.Apply(tag);
    EXPECT_EQ(r.styleStack.GetSize(), 1);
}

TEST(ApplyTag, FontAttributes)
{
    Reader r;
    r.Apply("font face=\"\" color=red");
    EXPECT_EQ(r.currentStyle.face, "Times New Roman");
    EXPECT_EQ(r.currentStyle.color, 0x0000FFu);
    r.Apply("fontsize=4");
    EXPECT_EQ(r.currentStyle.htmlSize, 4);
    r.Apply("font size=+1 size=+1");
    EXPECT_EQ(r.currentStyle.htmlSize, 6);
    r.Apply("font face=\" Courier New \" color=bogus");
    EXPECT_EQ(r.currentStyle.face, " Courier New ");
    EXPECT_EQ(r.currentStyle.color, 0x0000FFu);
}

TEST(ApplyTag, NestedFontSizesThroughTheReader)
{
    const auto pieces = ReadPieces("<font size=5><font size=+1>x</font>y</font>z");
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].style.htmlSize, 6);
    EXPECT_EQ(pieces[0].style.pointSize, 20.0);
    EXPECT_EQ(pieces[1].style.htmlSize, 5);
    EXPECT_EQ(pieces[2].style.htmlSize, 3);
    EXPECT_EQ(pieces[2].style.pointSize, 10.0);

    const auto flags = ReadPieces("<b><b>x</b>y<font color=red><b>z</font>w");
    ASSERT_EQ(flags.size(), 4u);
    EXPECT_EQ(flags[1].style.bold, 0);  // flags, not counters
    EXPECT_EQ(flags[2].style.bold, 1);
    EXPECT_EQ(flags[3].style.bold, 0);
    EXPECT_EQ(flags[3].style.color, 0u);
}
