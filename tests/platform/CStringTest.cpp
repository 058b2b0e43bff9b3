#include "platform/base/CString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string_view>

TEST(CString, FindGivesFirstPositionAtOrAfterStartOrMinusOne)
{
    const CString s("a<b>c<d");
    EXPECT_EQ(s.Find('<'), 1);
    EXPECT_EQ(s.Find('<', 1), 1);
    EXPECT_EQ(s.Find('<', 2), 5);
    EXPECT_EQ(s.Find('<', 6), -1);
    EXPECT_EQ(s.Find('<', 100), -1);
    EXPECT_EQ(s.Find('x'), -1);
    EXPECT_EQ(s.Find("c<"), 4);
    EXPECT_EQ(s.Find("c<", 5), -1);
    EXPECT_EQ(CString().Find('a'), -1);
}

TEST(CString, CutsClampToTheString)
{
    const CString s("hello");
    EXPECT_EQ(s.Left(2), "he");
    EXPECT_EQ(s.Left(0), "");
    EXPECT_EQ(s.Left(-1), "");
    EXPECT_EQ(s.Left(99), "hello");
    EXPECT_EQ(s.Mid(3), "lo");
    EXPECT_EQ(s.Mid(5), "");
    EXPECT_EQ(s.Mid(99), "");
    EXPECT_EQ(s.Mid(-2), "hello");
    EXPECT_EQ(s.Mid(1, 3), "ell");
    EXPECT_EQ(s.Mid(3, 99), "lo");
    EXPECT_EQ(s.Mid(5, 1), "");
}

TEST(CString, TrimRemovesTheSixWhiteSpaceCharactersOnly)
{
    CString s(" \t\r\n\v\fx y\f\v\n\r\t ");
    s.TrimLeft();
    EXPECT_EQ(s, "x y\f\v\n\r\t ");
    s.TrimRight();
    EXPECT_EQ(s, "x y");

    CString other("\xA0x\x01");  // no-break space and control characters stay
    other.TrimLeft().TrimRight();
    EXPECT_EQ(other, "\xA0x\x01");

    CString blank(" \t ");
    blank.TrimLeft();
    EXPECT_TRUE(blank.IsEmpty());

    // Every byte value, the signed ones included.
    const std::string_view six(" \t\r\n\v\f");
    for (int byte = 0; byte < 256; ++byte) {
        const char ch = static_cast<char>(byte);
        EXPECT_EQ(IsTrimSpace(ch), six.find(ch) != std::string_view::npos) << byte;
    }
}

TEST(CString, KeepsEveryByteIncludingNul)
{
    const CString s("a\0b", 3);
    EXPECT_EQ(s.GetLength(), 3);
    EXPECT_EQ(s.Find('b'), 2);
    EXPECT_EQ(s.Mid(1).GetLength(), 2);
    EXPECT_NE(s, CString("a"));
}

TEST(CString, FormatAndConcatenation)
{
    CString s;
    s.Format("%0*d%s", 3, 0, "FF");
    EXPECT_EQ(s, "000FF");
    s.Format("%s", "");
    EXPECT_TRUE(s.IsEmpty());
    CString joined = CString("ab") + "cd" + CString('e', 2);
    joined += 'f';
    EXPECT_EQ(joined, "abcdeef");
    EXPECT_EQ("x" + CString("y"), "xy");
}

TEST(CString, CompareNoCaseFoldsAsciiLettersAndOrders)
{
    EXPECT_EQ(CString("STRONG").CompareNoCase("strong"), 0);
    EXPECT_LT(CString("Dar").CompareNoCase("Dark"), 0);
    EXPECT_GT(CString("deep").CompareNoCase("Dark"), 0);
    EXPECT_NE(CString("\xC4").CompareNoCase("\xE4"), 0);  // only ASCII letters fold
}

TEST(CString, CopiesShareUntilOneChangesAndThenStandApart)
{
    const CString source("shared text");
    CString appended(source), trimmed(source), emptied(source), formatted(source), cut(source);
    appended += '!';
    trimmed.TrimRight();
    cut = cut.Mid(7);
    cut.TrimLeft();
    emptied.Empty();
    formatted.Format("%d", 42);
    EXPECT_EQ(source, "shared text");
    EXPECT_EQ(appended, "shared text!");
    EXPECT_EQ(cut, "text");
    EXPECT_TRUE(emptied.IsEmpty());
    EXPECT_EQ(formatted, "42");
    EXPECT_EQ(source.Left(99), CString(static_cast<LPCSTR>(source)));

    CString self("ab");
    self += self;
    self += static_cast<LPCSTR>(self);
    EXPECT_EQ(self, "abababab");
}

TEST(CString, BufferWrittenInPlaceTakesTheLengthGiven)
{
    CString s("old");
    const CString copy(s);
    char* buffer = s.GetBuffer(6);
    std::memcpy(buffer, "a\0bcde", 6);
    s.ReleaseBuffer(6);
    EXPECT_EQ(s.GetLength(), 6);
    EXPECT_EQ(s.Find('e'), 5);
    EXPECT_EQ(copy, "old");
    s.GetBuffer(10);
    s.ReleaseBuffer();
    EXPECT_EQ(s, "a");
}
