// The HTML reader: what it shows of a document and how, through the pieces, blocks, rules and
// anchors it hands over.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "markup/HtmlCharacterReference.h"
#include "markup/HtmlEncoding.h"
#include "markup/MarkupFormat.h"
#include "markup/ReadHtml.h"

namespace {

struct Piece {
    std::string text;
    CTextStyle style;
    short alignment;
    std::string link;
};

// Writes what comes as one line: pieces' texts, "|" for a line break, "[indent,space,nowrap]" for
// a block, "[rule]" and "[#name]"; keeps the pieces.
class Recorder : public CPieceSink {
public:
    void AddPiece(CString text, const CTextStyle& style, short alignment, const CString& link) override
    {
        const std::string piece(static_cast<const char*>(text), static_cast<std::size_t>(text.GetLength()));
        events += piece == "\r\n" ? "|" : piece;
        pieces.push_back(Piece{piece, style, alignment, static_cast<const char*>(link)});
    }
    void SetBlock(const CBlockFormat& block) override
    {
        events += "[" + Number(block.indent) + "," + Number(block.spaceBefore) + (block.noWrap ? ",pre]" : "]");
    }
    void AddRule(const CTextStyle&) override { events += "[rule]"; }
    void AddAnchor(const CString& name) override { events += "[#" + std::string(static_cast<const char*>(name)) + "]"; }

    std::string events;
    std::vector<Piece> pieces;

private:
    static std::string Number(double value)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    }
};

Recorder Read(const std::string& html, TextEncoding encoding = TextEncoding::Utf8)
{
    Recorder recorder;
    ReadHtml(CString(html.data(), static_cast<int>(html.size())), encoding, CTextStyle(), recorder, 0);
    return recorder;
}

std::string Events(const std::string& html, TextEncoding encoding = TextEncoding::Utf8)
{
    return Read(html, encoding).events;
}

const Piece* FindPiece(const Recorder& recorder, const std::string& text)
{
    for (const Piece& piece : recorder.pieces) {
        if (piece.text == text)
            return &piece;
    }
    return nullptr;
}

TEST(ReadHtml, WhatIsShownAndWhereLinesEnd)
{
    struct Case {
        const char* html;
        const char* events;
    };
    const Case cases[] = {
        // White space collapses, and none starts or ends a line.
        {"  a \t\r\n b  ", "a b"},
        {"a<b> b </b> c", "a b c"},
        {"<p> one </p>\n<p>two</p>", "one|[0,10]two|"},
        // Not shown.
        {"<head><title>T</title><style>p{}</style><script>if (a<b) x()</script></head>x", "x"},
        {"a<!-- <b>c</b> -->b<!DOCTYPE html><?php x ?>c", "abc"},
        {"a<!-->b<!--->c<!-- open", "abc"},
        {"<template>t</template><div hidden>h</div>v", "v"},
        {"<script>document.write('</scr' + 'ipt>')</script>x", "x"},
        // Text where no tag starts, and a tag the end cuts.
        {"a < b <3 <", "a < b <3 <"},
        {"a<b c=\"d", "a"},
        // Text in <head> ends it.
        {"<head><meta charset=utf-8>Hello", "Hello"},
        // Blocks and breaks.
        {"a<div>b</div>c", "a|b|c"},
        {"a<br>b<br><br>c", "a|b||c"},
        {"<p>a<br></p>b", "a|[0,10]b"},
        {"<p>a<p>b", "a|[0,10]b"},
        {"<p>a<div>b</div>", "a|[0,10]b|"},
        {"a</p>b", "a|[0,10]b"},
        {"<h1>A</h1><h2>B</h2>", "A|[0,13.4]B|"},
        {"<h1>A<h2>B", "A|[0,13.4]B"},
        {"x<hr>y", "x|[0,5][rule][0,5]y"},
        // Lists.
        {"<ul><li>a<li>b</ul>", "[25,0]\xE2\x80\xA2 a|\xE2\x80\xA2 b|"},
        {"<ul><li>a<ul><li>b<ul><li>c</ul></ul></ul>",
         "[25,0]\xE2\x80\xA2 a|[50,0]\xE2\x97\xA6 b|[75,0]\xE2\x96\xAA c|"},
        {"<ol start=9><li>a<li value=2>b<li>c</ol>", "[25,0]9. a|2. b|3. c|"},
        {"<ol type=a start=27><li>x</ol><ol type=I start=1994><li>y</ol>", "[25,0]aa. x|[25,10]MCMXCIV. y|"},
        {"<ul type=square><li>a<li type=circle>b</ul>", "[25,0]\xE2\x96\xAA a|\xE2\x97\xA6 b|"},
        // The marker stands on the item's first line, a paragraph's too; a block that indents
        // further, an empty item and a list in the item leave it a line of its own.
        {"<ul><li><p>a</p><p>b</p><li>c</ul>", "[25,0]\xE2\x80\xA2 a|[25,10]b|[25,10]\xE2\x80\xA2 c|"},
        {"<ul><li><blockquote>q</blockquote></ul>", "[25,0]\xE2\x80\xA2 |[50,0]q|"},
        {"<ul><li></li><li>b</ul>", "[25,0]\xE2\x80\xA2 |\xE2\x80\xA2 b|"},
        {"<ol><li><ol><li>x</ol></ol>", "[25,0]1. |[50,0]1. x|"},
        {"<ul><li>", "[25,0]\xE2\x80\xA2 |"},
        {"<dl><dt>T<dd>D<dt>U</dl>", "T|[25,0]D|[0,0]U|"},
        {"<dl><dt>T<dd><p>P</p><dd>Q</dl>", "T|[25,10]P|[25,10]Q|"},
        {"<blockquote>q</blockquote>x", "[25,0]q|[0,10]x"},
        // Preformatted text keeps its lines; the line feed after <pre> starts none.
        {"<pre>\na  b\n\n\tc</pre>d", "[0,0,pre]a  b||        c|[0,8.125]d"},
        {"<pre>a\r\nb\rc</pre>", "[0,0,pre]a|b|c|"},
        {"<textarea>\n x </textarea>", "[0,0,pre] x |"},
        // Tables: a row a line, cells a gap apart.
        {"<table><tr><th>A<th>B<tr><td>1<td>2</table>x", "A   B|1   2|x"},
        {"<table><tr><td>a</td></tr></table>", "a|"},
        // Inline: quotations and images' alternative text.
        {"<q>a</q> <img src=x alt='pic &amp; text'> b", "\xE2\x80\x9C" "a\xE2\x80\x9D pic & text b"},
        // Anchors: ids and <a name>, placed where the next text goes.
        {"<h2 id=top>T</h2><p>x <a name=mid>m</a>", "[#top]T|[0,12.45]x [#mid]m"},
        {"x<span id=end></span>", "x[#end]"},
        // Unknown and misnested elements.
        {"<foo>a</foo><b><i>b</b>c</i>", "abc"},
        {"<li>a<li>b", "\xE2\x80\xA2 a|\xE2\x80\xA2 b"},
        {"<Foo><bar><div>a</BAR>b</fOO>c", "a|bc"},
        {"<foo><div>a</foo>b<bar>c</foo>d", "a|bcd"},
        // Names in capitals, and the first of two attributes of one name.
        {"<P ID=Top Id=second>A<BR>b</P><SCRIPT>s</SCRIPT>c", "[#Top]A|b|[0,10]c"},
        {"<p id=one ID=two class=x id=three>p", "[#one]p"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Events(c.html), c.events) << c.html;
}

TEST(ReadHtml, StylesOfInlineElementsHeadingsAndLinks)
{
    const Recorder r = Read("<b>b</b><strong>s</strong><i>i</i><em>e</em><u>u</u><code>c</code><small>m</small>"
                            "<big>g</big><a href=\"x?a=1&amp;b=2\">l</a><font color=red size=5>f</font>"
                            "<h1>h</h1><center>z</center><p align=right>r</p>");
    ASSERT_TRUE(FindPiece(r, "b") && FindPiece(r, "s") && FindPiece(r, "i") && FindPiece(r, "e"));
    EXPECT_TRUE(FindPiece(r, "b")->style.bold && FindPiece(r, "s")->style.bold);
    EXPECT_TRUE(FindPiece(r, "i")->style.italic && FindPiece(r, "e")->style.italic);
    EXPECT_TRUE(FindPiece(r, "u")->style.underline);
    EXPECT_EQ(CString(FindPiece(r, "c")->style.face), CString("Courier New"));
    EXPECT_DOUBLE_EQ(FindPiece(r, "c")->style.pointSize, 10 * 13.0 / 16);
    EXPECT_DOUBLE_EQ(FindPiece(r, "m")->style.pointSize, 10 * 5.0 / 6);
    EXPECT_DOUBLE_EQ(FindPiece(r, "g")->style.pointSize, 12);
    const Piece* link = FindPiece(r, "l");
    ASSERT_TRUE(link);
    EXPECT_EQ(link->link, "x?a=1&b=2");
    EXPECT_EQ(link->style.color, RGB(0, 0, 238));
    EXPECT_TRUE(link->style.underline);
    EXPECT_EQ(FindPiece(r, "f")->style.color, RGB(255, 0, 0));
    EXPECT_EQ(FindPiece(r, "f")->style.htmlSize, 5);
    EXPECT_DOUBLE_EQ(FindPiece(r, "h")->style.pointSize, 20);
    EXPECT_TRUE(FindPiece(r, "h")->style.bold);
    EXPECT_EQ(FindPiece(r, "z")->alignment, 1);
    EXPECT_EQ(FindPiece(r, "r")->alignment, 2);
    EXPECT_EQ(Read("<A HREF='one' Href='two'>x</A>").pieces.at(0).link, "one");
    // Plain text after them all keeps the base look.
    const Recorder after = Read("<b><i><a href=x>l</a></i></b>t");
    EXPECT_FALSE(FindPiece(after, "t")->style.bold || FindPiece(after, "t")->style.italic);
    EXPECT_TRUE(FindPiece(after, "t")->link.empty());
}

TEST(ReadHtml, StruckMarkedAndShiftedText)
{
    const Recorder r = Read("<s>s</s><strike>k</strike><del>d</del><mark>m<b>b</b></mark>n"
                            "<sub>1<sub>2</sub></sub><sup>3<sup>4</sup></sup><big><sup>5</sup></big><p>t</p>");
    for (const char* struck : {"s", "k", "d"})
        EXPECT_TRUE(FindPiece(r, struck)->style.strikeOut) << struck;
    EXPECT_EQ(FindPiece(r, "m")->style.highlight, RGB(255, 255, 0));
    EXPECT_EQ(FindPiece(r, "b")->style.highlight, RGB(255, 255, 0));
    EXPECT_EQ(FindPiece(r, "n")->style.highlight, CTextStyle::kNoHighlight);
    // A fifth (sub) or a third (sup) of the parent's size and a pixel (0.75 points), nested ones adding up.
    EXPECT_DOUBLE_EQ(FindPiece(r, "1")->style.rise, -(10 / 5.0 + 0.75));
    EXPECT_DOUBLE_EQ(FindPiece(r, "2")->style.rise, -(10 / 5.0 + 0.75) - (10 * 5.0 / 6 / 5 + 0.75));
    EXPECT_DOUBLE_EQ(FindPiece(r, "3")->style.rise, 10 / 3.0 + 0.75);
    EXPECT_DOUBLE_EQ(FindPiece(r, "4")->style.rise, 10 / 3.0 + 0.75 + 10 * 5.0 / 6 / 3 + 0.75);
    EXPECT_DOUBLE_EQ(FindPiece(r, "5")->style.rise, 12 / 3.0 + 0.75);
    EXPECT_DOUBLE_EQ(FindPiece(r, "3")->style.pointSize, 10 * 5.0 / 6);
    const CTextStyle& plain = FindPiece(r, "t")->style;
    EXPECT_FALSE(plain.strikeOut);
    EXPECT_EQ(plain.rise, 0);
    EXPECT_EQ(plain.highlight, CTextStyle::kNoHighlight);
    // A marker takes none of them from its item.
    const Recorder list = Read("<ul><li><del><mark><sup>x</sup></mark></del></li></ul>");
    const Piece& marker = list.pieces.front();
    EXPECT_EQ(marker.text, "\xE2\x80\xA2 ");
    EXPECT_FALSE(marker.style.strikeOut);
    EXPECT_EQ(marker.style.highlight, CTextStyle::kNoHighlight);
    EXPECT_EQ(marker.style.rise, 0);
}

// A sink that lays tables out as grids gets them cell by cell.
class GridRecorder : public Recorder {
public:
    bool TakesTables() const override { return true; }
    void StartTable(const CTableFormat& table) override
    {
        events += "[table " + std::to_string(table.alignment) + "]";
    }
    void StartRow() override { events += "[row]"; }
    void StartCell(int span) override { events += "[cell " + std::to_string(span) + "]"; }
    void EndTable() override { events += "[/table]"; }
};

TEST(ReadHtml, TablesAsGridsCellByCell)
{
    struct Case {
        const char* html;
        const char* events;
    };
    const Case cases[] = {
        {"<table><tr><th>A<th>B<tr><td>1<td colspan=2>2</table>x",
         "[0,0][table 0][row][cell 1]A[cell 1]B[row][cell 1]1[cell 2]2[/table]x"},
        // The room above goes above the table; a cell's blocks start as a document's.
        {"<p>p</p><table><tr><td><p>a</p><p>b</p></table>", "p|[0,10][table 0][row][cell 1]a|[0,10]b|[/table]"},
        {"<center><table><tr><td>c</table></center>", "[0,0][table 1][row][cell 1]c[/table]"},
        {"<table align=right><caption>t</caption><tr><td>c", "[0,0][table 2]t|[row][cell 1]c[/table]"},
        // A third table inside is rows of cells a gap apart.
        {"<table><tr><td><table><tr><td><table><tr><td>a<td>b</table></table></table>",
         "[0,0][table 0][row][cell 1][0,0][table 0][row][cell 1]a   b|[/table][/table]"},
        // The item's marker comes before the table that is its first content.
        {"<ul><li><table><tr><td>c</table></ul>", "[25,0]\xE2\x80\xA2 |[25,0][table 0][row][cell 1]c[/table]"},
    };
    for (const Case& c : cases) {
        GridRecorder recorder;
        ReadHtml(CString(c.html), TextEncoding::Utf8, CTextStyle(), recorder, 0);
        EXPECT_EQ(recorder.events, c.events) << c.html;
    }
    // A header cell is bold and centred.
    GridRecorder recorder;
    ReadHtml(CString("<table><tr><th>h<td>d</table>"), TextEncoding::Utf8, CTextStyle(), recorder, 0);
    ASSERT_TRUE(FindPiece(recorder, "h") && FindPiece(recorder, "d"));
    EXPECT_TRUE(FindPiece(recorder, "h")->style.bold);
    EXPECT_EQ(FindPiece(recorder, "h")->alignment, 1);
    EXPECT_EQ(FindPiece(recorder, "d")->alignment, 0);
}

TEST(ReadHtml, CharacterReferences)
{
    struct Case {
        const char* html;
        const char* utf8;
        const char* windows1252;
    };
    const Case cases[] = {
        {"&copy;&ndash;&nbsp;&amp;", "\xC2\xA9\xE2\x80\x93\xC2\xA0&", "\xA9\x96\xA0&"},
        // Legacy names need no ';' and the longest name wins.
        {"&copy2024 &notit; &notin;", "\xC2\xA9" "2024 \xC2\xACit; \xE2\x88\x89", "\xA9" "2024 \xACit; ?"},
        // Two characters, and one beyond the Basic Multilingual Plane.
        {"&NotEqualTilde;&Afr;", "\xE2\x89\x82\xCC\xB8\xF0\x9D\x94\x84", "???"},
        {"&#65;&#x42;&#X43;&#68", "ABCD", "ABCD"},
        // NUL, surrogates and past Unicode are U+FFFD; the C1 range reads as Windows-1252.
        {"&#0;&#xD800;&#x110000;&#99999999999;", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", "????"},
        {"&#x80;&#150;&#x81;", "\xE2\x82\xAC\xE2\x80\x93\xC2\x81", "\x80\x96\x81"},
        // What is no reference stays as written.
        {"&unknown; & &#; &#x; &;", "&unknown; & &#; &#x; &;", "&unknown; & &#; &#x; &;"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Events(c.html), c.utf8) << c.html;
        EXPECT_EQ(Events(c.html, TextEncoding::Windows1252), c.windows1252) << c.html;
    }
    // In an attribute a legacy name followed by '=' or a letter stays as written.
    EXPECT_EQ(Read("<a href='?a=1&copy=2&copy;'>x</a>").pieces.at(0).link, "?a=1&copy=2\xC2\xA9");
}

TEST(ReadHtml, EveryNameOfTheTableIsRead)
{
    struct Name {
        std::string_view name;
        char32_t first;
        char32_t second;
    };
    static constexpr Name kNames[] = {
#include "markup/HtmlEntityTable.inc"
    };
    for (const Name& entry : kNames) {
        const std::string text = std::string(entry.name) + "x";
        const CharacterReference reference = ReadCharacterReference(text, false);
        EXPECT_EQ(reference.length, static_cast<int>(entry.name.size())) << entry.name;
        EXPECT_EQ(reference.first, entry.first) << entry.name;
        EXPECT_EQ(reference.second, entry.second) << entry.name;
    }
    // Near names are none.
    for (const char* near : {"amq;", "Amp;", "zwnk;", "a;", ";", "CounterClockwiseContourIntegraL;"})
        EXPECT_EQ(ReadCharacterReference(near, false).length, 0) << near;
    // A few from each end of the sorted table and its longest name.
    for (const char* name : {"AElig;", "zwnj;", "CounterClockwiseContourIntegral;", "amp", "yuml"}) {
        const CharacterReference reference = ReadCharacterReference(name, false);
        EXPECT_EQ(reference.length, static_cast<int>(std::string(name).size())) << name;
        EXPECT_NE(reference.first, 0u) << name;
    }
}

TEST(ReadHtml, TitleIsFoundCollapsedAndDecoded)
{
    EXPECT_EQ(std::string(HtmlTitle("<html><head><title>\n  A &amp;\tB  </title>", TextEncoding::Utf8)), "A & B");
    EXPECT_EQ(std::string(HtmlTitle("<p>no title", TextEncoding::Utf8)), "");
    EXPECT_EQ(std::string(HtmlTitle("<title>&eacute;</title>", TextEncoding::Windows1252)), "\xE9");
}

TEST(ReadHtml, NestingDeeperThanTheCapKeepsLinesButNotIndents)
{
    std::string html;
    for (int i = 0; i < 1000; ++i)
        html += "<blockquote>x";
    const Recorder r = Read(html);
    double deepest = 0;
    int lines = 0;
    for (const Piece& piece : r.pieces)
        lines += piece.text == "\r\n";
    // Every quotation's text is on a line of its own.
    EXPECT_EQ(lines, 999);
    const std::size_t last = r.events.rfind("[");
    ASSERT_NE(last, std::string::npos);
    deepest = std::stod(r.events.substr(last + 1));
    EXPECT_DOUBLE_EQ(deepest, 25.0 * kMaxHtmlDepth);
}

TEST(HtmlEncoding, ByteOrderMarkThenMetaCharsetThenAuto)
{
    struct Case {
        const char* html;
        TextEncoding encoding;
        int bom;
    };
    const Case cases[] = {
        {"\xEF\xBB\xBF<meta charset=windows-1252>\xE9", TextEncoding::Utf8, 3},
        {"<meta charset=\"ISO-8859-1\">\xC3\xA9", TextEncoding::Windows1252, 0},
        {"<meta http-equiv=Content-Type content='text/html; charset=utf-8'>\xE9", TextEncoding::Utf8, 0},
        {"<META HTTP-EQUIV=\"content-type\" CONTENT=\"text/html;charset=us-ascii\">", TextEncoding::Windows1252, 0},
        // A charset the engine cannot read, or none, leaves it to the auto rule.
        {"<meta charset=shift_jis>\xC3\xA9", TextEncoding::Utf8, 0},
        {"<p>\xE9", TextEncoding::Windows1252, 0},
        {"<p>\xC3\xA9", TextEncoding::Utf8, 0},
    };
    for (const Case& c : cases) {
        int bom = -1;
        EXPECT_EQ(ChooseHtmlEncoding(EncodingChoice::Auto, c.html, &bom), c.encoding) << c.html;
        EXPECT_EQ(bom, c.bom) << c.html;
    }
    // Only the first 1024 bytes are looked at, and a choice given is kept.
    const std::string late = std::string(1024, ' ') + "<meta charset=windows-1252>";
    EXPECT_EQ(ChooseHtmlEncoding(EncodingChoice::Auto, late.c_str(), nullptr), TextEncoding::Utf8);
    EXPECT_EQ(ChooseHtmlEncoding(EncodingChoice::Utf8, "<meta charset=latin1>", nullptr), TextEncoding::Utf8);
}

TEST(MarkupFormat, NamesAndFileNames)
{
    MarkupFormat format = MarkupFormat::Markup;
    EXPECT_TRUE(ParseMarkupFormat("html", format));
    EXPECT_EQ(format, MarkupFormat::Html);
    EXPECT_TRUE(ParseMarkupFormat("markup", format));
    EXPECT_EQ(format, MarkupFormat::Markup);
    EXPECT_FALSE(ParseMarkupFormat("HTML", format));
    for (const char* name : {"a.html", "b.HTM", "/x/y.Html"})
        EXPECT_EQ(FormatOfFileName(name), MarkupFormat::Html) << name;
    for (const char* name : {"a.markup", "-", "html", "a.html.bak", "a.xhtml.txt"})
        EXPECT_EQ(FormatOfFileName(name), MarkupFormat::Markup) << name;
}

}  // namespace
