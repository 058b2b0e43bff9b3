#include "tests/markup/PieceDump.h"

#include <vector>

#include <gtest/gtest.h>

#include "markup/SplitMarkup.h"
#include "model/CTextRun.h"
#include "model/DeleteRuns.h"

using Texts = std::vector<std::string>;

TEST(SplitMarkup, TextsOfPiecesInReadingOrder)
{
    struct Case {
        const char* markup;
        Texts texts;
    };
    const Case cases[] = {
        {"", {}},
        {"plain &amp; simple", {"plain & simple"}},
        {"a<b", {"a<b"}},
        {"a<b>c<d", {"a", "c<d"}},
        {"x < y <b>z", {"x ", "z"}},
        {"<b></b>", {}},
        {"<b>x</b>", {"x"}},
        {"text<p>more", {"text", "<BR>", "more"}},
        {"<p>more", {"more"}},
        {"<br>", {"<BR>"}},
        {"a<br><br>b", {"a", "<BR>", "<BR>", "b"}},
        {"a<p><p>b", {"a", "<BR>", "b"}},
        {"&nbsp;<p>x", {"", "<BR>", "x"}},
        {"a</p>b</center>c", {"a", "<BR>", "b", "<BR>", "c"}},
        {"<center>x", {"x"}},
        {"t<center>x", {"t", "<BR>", "x"}},
        {"&LT;b&gt;", {"<b>"}},
        {"&lt x", {"&lt x"}},
        {"a& lt;b", {"ab"}},
        {"a&;b", {"ab"}},
        {"&quot;hi&quot;", {"\"hi\""}},
        {"<i>a\r\nb</i>", {"a\r\nb"}},
        {"<!-- note -->x", {"x"}},
        {"<!-- a > b -->x", {" b -->x"}},
        {"<>x<   >y", {"x", "y"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PieceTexts(c.markup), c.texts) << "markup: " << c.markup;
}

TEST(SplitMarkup, PlainMarkupIsOnePieceInTheBaseStateAndDefaultAlignment)
{
    const auto pieces = ReadPieces("just text", 2);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].alignment, 2);
    EXPECT_EQ(pieces[0].style.bold, 0);
    EXPECT_EQ(pieces[0].style.face, "Times New Roman");
    EXPECT_EQ(pieces[0].link, "");
}

TEST(SplitMarkup, TextPieceCarriesStateBeforeItsTagBreakPieceStateAfter)
{
    const auto pieces = ReadPieces("a<p align=center>b</p>c<a href=x>d<br>e</a>f");
    ASSERT_EQ(pieces.size(), 9u);
    EXPECT_EQ(pieces[0].text, "a");
    EXPECT_EQ(pieces[0].alignment, 0);
    EXPECT_EQ(pieces[1].text, "\r\n");
    EXPECT_EQ(pieces[1].alignment, 1);  // the paragraph's break already centred
    EXPECT_EQ(pieces[2].text, "b");
    EXPECT_EQ(pieces[2].alignment, 1);
    EXPECT_EQ(pieces[3].text, "\r\n");
    EXPECT_EQ(pieces[3].alignment, 0);  // the closing tag's break already back to the default
    EXPECT_EQ(pieces[4].text, "c");
    EXPECT_EQ(pieces[5].text, "d");
    EXPECT_EQ(pieces[5].link, "x");
    EXPECT_EQ(pieces[6].text, "\r\n");
    EXPECT_EQ(pieces[6].link, "x");  // a break inside a link carries the target
    EXPECT_EQ(pieces[7].text, "e");
    EXPECT_EQ(pieces[7].link, "x");
    EXPECT_EQ(pieces[8].text, "f");
    EXPECT_EQ(pieces[8].link, "");
}

TEST(SplitMarkup, UnclosedFontKeepsItsSizeToTheEnd)
{
    // Run under LeakSanitizer, the saved style that is never closed must still be deleted.
    const auto pieces = ReadPieces("<font size=5>x");
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].style.htmlSize, 5);
    EXPECT_EQ(pieces[0].style.pointSize, 15.0);
}

TEST(SplitMarkup, NulBytesAreDropped)
{
    const CString markup("a\0b<\0b>c\0", 9);
    const auto pieces = ReadPieces(markup);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].text, "ab");
    EXPECT_EQ(pieces[1].text, "c");
    EXPECT_EQ(pieces[1].style.bold, 1);
}

TEST(SplitMarkup, EveryByteIsAcceptedAsText)
{
    std::string all;
    for (int b = 1; b < 256; ++b) {
        if (b != '<' && b != '>' && b != '&')
            all += static_cast<char>(b);
    }
    const auto pieces = ReadPieces(CString(all.data(), static_cast<int>(all.size())));
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].text, all);
}

TEST(DecodeEntities, AmpersandMadeByAmpStartsTheNextEntity)
{
    const Texts expected = {"<", "&", "AT ok", "", "&amp", "x&", "&&"};
    Texts got;
    for (const char* text : {"&amp;lt;", "&amp;amp;", "AT&T; ok", "&amp;x&y;", "&amp;amp", "x&amp;", "&amp;&"})
        got.push_back(PieceTexts(text).at(0));
    EXPECT_EQ(got, expected);
}

// Texts are shared rather than copied where nothing changes them: markup without tags or
// entities is its one piece's text (a file of hundreds of megabytes is not held twice), and
// every line break piece has the same text.
TEST(SplitMarkup, PiecesShareTheTextsNothingChanges)
{
    const auto texts = [](const CString& markup) {
        CObArray pieces;
        SplitMarkup(markup, CTextStyle(), pieces, 0);
        std::vector<LPCSTR> shared;
        for (int i = 0; i < pieces.GetSize(); ++i)
            shared.push_back(static_cast<CTextRun*>(pieces[i])->text);
        DeleteRuns(&pieces);
        return shared;
    };
    const CString plain("words and more words");
    EXPECT_EQ(texts(plain), std::vector<LPCSTR>{static_cast<LPCSTR>(plain)});
    const CString decoded("words &amp; more");
    EXPECT_NE(texts(decoded).at(0), static_cast<LPCSTR>(decoded));
    const auto broken = texts("a<br>b<br>c<p>d");
    ASSERT_EQ(broken.size(), 7u);
    EXPECT_EQ(broken[1], broken[3]);
    EXPECT_EQ(broken[3], broken[5]);
}
