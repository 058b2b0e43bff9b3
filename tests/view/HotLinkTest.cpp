#include <gtest/gtest.h>

#include "layout/CMarkupLayout.h"
#include "model/CTextRun.h"

namespace {

// A layout whose link list holds runs with the given rectangles, in that order.
class LinkLayout : public ::testing::Test {
protected:
    CTextRun* AddLink(RECT rect)
    {
        auto* run = new CTextRun;
        run->rect = rect;
        run->linkTarget = "www.example.org";
        layout.runs.Add(run);
        layout.links.Add(run);
        return run;
    }

    CMarkupLayout layout;
};

}  // namespace

TEST_F(LinkLayout, HitTestTakesLeftAndTopEdgesInAndRightAndBottomEdgesOut)
{
    CTextRun* link = AddLink(RECT{10, 20, 50, 35});
    struct Case {
        POINT point;
        bool hit;
    };
    const Case cases[] = {
        {{10, 20}, true}, {{49, 34}, true},  {{30, 27}, true},  {{50, 27}, false},
        {{30, 35}, false}, {{9, 27}, false}, {{30, 19}, false},
    };
    for (const Case& c : cases) {
        CTextRun* hit = nullptr;
        EXPECT_EQ(layout.HitTest(c.point, &hit), c.hit) << c.point.x << "," << c.point.y;
        if (c.hit) {
            EXPECT_EQ(hit, link);
        }
    }
}

TEST_F(LinkLayout, HitTestPrefersTheEarlierOfOverlappingLinksAndFindsNothingInAnEmptyList)
{
    CTextRun* hit = nullptr;
    EXPECT_FALSE(layout.HitTest(POINT{0, 0}, &hit));
    CTextRun* first = AddLink(RECT{0, 0, 20, 10});
    AddLink(RECT{10, 0, 30, 10});
    ASSERT_TRUE(layout.HitTest(POINT{15, 5}, &hit));
    EXPECT_EQ(hit, first);
}

TEST_F(LinkLayout, SetHotLinkMovesTheFlagAndReportsTheBoundsOfWhatChanged)
{
    CTextRun* a = AddLink(RECT{0, 0, 20, 10});
    CTextRun* b = AddLink(RECT{0, 30, 40, 45});
    CTextRun* c = AddLink(RECT{50, 60, 70, 80});

    RECT changed{0, 0, 0, 0};
    EXPECT_TRUE(layout.SetHotLink(b, &changed));
    EXPECT_EQ(b->hot, 1);
    EXPECT_EQ(changed.left, 0);
    EXPECT_EQ(changed.top, 30);
    EXPECT_EQ(changed.right, 40);
    EXPECT_EQ(changed.bottom, 45);

    // Again the same run: nothing changes and the area stays empty.
    changed = RECT{0, 0, 0, 0};
    EXPECT_FALSE(layout.SetHotLink(b, &changed));
    EXPECT_EQ(changed.right - changed.left, 0);

    // Straight from b to c: both rectangles, and only c is hot afterwards.
    changed = RECT{0, 0, 0, 0};
    EXPECT_TRUE(layout.SetHotLink(c, &changed));
    EXPECT_EQ(a->hot, 0);
    EXPECT_EQ(b->hot, 0);
    EXPECT_EQ(c->hot, 1);
    EXPECT_EQ(changed.left, 0);
    EXPECT_EQ(changed.top, 30);
    EXPECT_EQ(changed.right, 70);
    EXPECT_EQ(changed.bottom, 80);

    // None: c goes cold.
    changed = RECT{0, 0, 0, 0};
    EXPECT_TRUE(layout.SetHotLink(nullptr, &changed));
    EXPECT_EQ(c->hot, 0);
    EXPECT_EQ(changed.left, 50);
    EXPECT_EQ(changed.bottom, 80);
}
