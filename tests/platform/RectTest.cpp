#include "platform/base/Rect.h"

#include <climits>

#include <gtest/gtest.h>

namespace {

void ExpectRect(const RECT& r, LONG l, LONG t, LONG rt, LONG b)
{
    EXPECT_EQ(r.left, l);
    EXPECT_EQ(r.top, t);
    EXPECT_EQ(r.right, rt);
    EXPECT_EQ(r.bottom, b);
}

}  // namespace

TEST(Rect, OffsetAndInflate)
{
    RECT r{0, 0, 300, 200};
    InflateRect(&r, -5, -5);
    ExpectRect(r, 5, 5, 295, 195);
    OffsetRect(&r, -3, 10);
    ExpectRect(r, 2, 15, 292, 205);
    RECT huge{INT_MAX, 0, INT_MAX, 0};
    OffsetRect(&huge, 1, 0);  // wraps without undefined behaviour
    EXPECT_EQ(huge.left, INT_MIN);
}

TEST(Rect, PointOnLeftOrTopEdgeIsInsideOnRightOrBottomOutside)
{
    const RECT r{10, 20, 30, 40};
    EXPECT_TRUE(PtInRect(&r, POINT{10, 20}));
    EXPECT_TRUE(PtInRect(&r, POINT{29, 39}));
    EXPECT_FALSE(PtInRect(&r, POINT{30, 25}));
    EXPECT_FALSE(PtInRect(&r, POINT{15, 40}));
    EXPECT_FALSE(PtInRect(&r, POINT{9, 25}));
    const RECT empty{5, 5, 5, 10};
    EXPECT_FALSE(PtInRect(&empty, POINT{5, 5}));
}

TEST(Rect, UnionIgnoresEmptyRectangles)
{
    RECT out{};
    const RECT zero{0, 0, 0, 0};
    const RECT a{10, 10, 20, 20};
    const RECT b{15, 5, 30, 12};
    const RECT flat{0, 50, 100, 50};
    EXPECT_TRUE(UnionRect(&out, &zero, &a));
    ExpectRect(out, 10, 10, 20, 20);
    EXPECT_TRUE(UnionRect(&out, &a, &b));
    ExpectRect(out, 10, 5, 30, 20);
    EXPECT_TRUE(UnionRect(&out, &a, &flat));
    ExpectRect(out, 10, 10, 20, 20);
    EXPECT_FALSE(UnionRect(&out, &zero, &flat));
    ExpectRect(out, 0, 0, 0, 0);
}
