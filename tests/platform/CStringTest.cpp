#include "platform/base/CString.h"

#include <gtest/gtest.h>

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
