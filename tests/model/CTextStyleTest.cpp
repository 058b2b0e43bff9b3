#include "model/CTextStyle.h"

#include <gtest/gtest.h>

TEST(CTextStyle, DefaultsAreTenPointTimesBlackSizeThree)
{
    const CTextStyle s;
    EXPECT_EQ(s.face, "Times New Roman");
    EXPECT_EQ(s.pointSize, 10.0);
    EXPECT_EQ(s.bold, 0);
    EXPECT_EQ(s.italic, 0);
    EXPECT_EQ(s.underline, 0);
    EXPECT_EQ(s.charSet, 0);
    EXPECT_EQ(s.color, 0u);
    EXPECT_EQ(s.htmlSize, 3);
}

TEST(CTextStyle, CopiesAreIndependent)
{
    CTextStyle source;
    source.bold = 2;
    source.color = 0x00123456;
    source.pointSize = 11.25;
    source.htmlSize = 4;
    CTextStyle copy(source);
    CTextStyle assigned;
    assigned = source;
    for (CTextStyle* c : {&copy, &assigned}) {
        EXPECT_EQ(c->bold, 2);
        EXPECT_EQ(c->color, 0x00123456u);
        EXPECT_EQ(c->pointSize, 11.25);
        EXPECT_EQ(c->htmlSize, 4);
        c->face = "Arial";
        c->italic = 1;
    }
    EXPECT_EQ(source.face, "Times New Roman");
    EXPECT_EQ(source.italic, 0);
    source.face = "Courier New";
    EXPECT_EQ(copy.face, "Arial");
}

TEST(CTextStyle, SelfAssignmentKeepsEveryField)
{
    CTextStyle s;
    s.face = "Verdana";
    s.underline = 1;
    CTextStyle& alias = s;
    s = alias;
    EXPECT_EQ(s.face, "Verdana");
    EXPECT_EQ(s.underline, 1);
}

TEST(CTextStyle, DeletedThroughCObjectPointerRunsItsDestructor)
{
    struct CountedStyle : CTextStyle {
        explicit CountedStyle(int* d) : deaths(d) {}
        ~CountedStyle() override { ++*deaths; }
        int* deaths;
    };
    int deaths = 0;
    CObject* object = new CountedStyle(&deaths);
    delete object;
    EXPECT_EQ(deaths, 1);
}
