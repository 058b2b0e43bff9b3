#include <gtest/gtest.h>

#include <vector>

#include "platform/window/DoubleClick.h"

namespace {

// Two windows, known by their addresses.
int viewA;
int viewB;

}  // namespace

TEST(DoubleClick, TheSecondPressOfTheSameButtonOnTheSameWindowNearByInTimeIsTheSecond)
{
    struct Case {
        const char* what;
        DoubleClickTracker::Press second;
        bool expected;
    };
    // The first press: button 1 on view A at (100, 50), time 1000; limits 400 ms and 5 pixels.
    const Case cases[] = {
        {"same place at once", {&viewA, 1, 1100, 100, 50}, true},
        {"at the time limit", {&viewA, 1, 1400, 100, 50}, true},
        {"past the time limit", {&viewA, 1, 1401, 100, 50}, false},
        {"at the distance limit", {&viewA, 1, 1100, 105, 45}, true},
        {"too far right", {&viewA, 1, 1100, 106, 50}, false},
        {"too far up", {&viewA, 1, 1100, 100, 44}, false},
        {"another button", {&viewA, 3, 1100, 100, 50}, false},
        {"another window", {&viewB, 1, 1100, 100, 50}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DoubleClickTracker tracker;
        EXPECT_EQ(tracker.Count({&viewA, 1, 1000, 100, 50}, 400, 5), 1);
        EXPECT_EQ(tracker.Count(c.second, 400, 5), c.expected ? 2 : 1);
    }
}

TEST(DoubleClick, PressesCountToThreeAndTheServerClockMayWrap)
{
    struct Case {
        const char* what;
        DoubleClickTracker::Press third;
        int expected;
    };
    // The first two presses: button 1 on view A at (100, 50), times 1000 and 1300; limits 400 ms
    // and 5 pixels, the time from the press before, the place from the first.
    const Case cases[] = {
        {"same place at once", {&viewA, 1, 1350, 100, 50}, 3},
        {"at the time limit from the second", {&viewA, 1, 1700, 100, 50}, 3},
        {"past the time limit", {&viewA, 1, 1701, 100, 50}, 1},
        {"at the distance limit from the first", {&viewA, 1, 1350, 95, 55}, 3},
        {"too far from the first", {&viewA, 1, 1350, 94, 50}, 1},
        {"another button", {&viewA, 3, 1350, 100, 50}, 1},
        {"another window", {&viewB, 1, 1350, 100, 50}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DoubleClickTracker tracker;
        EXPECT_EQ(tracker.Count({&viewA, 1, 1000, 100, 50}, 400, 5), 1);
        EXPECT_EQ(tracker.Count({&viewA, 1, 1300, 104, 50}, 400, 5), 2);
        EXPECT_EQ(tracker.Count(c.third, 400, 5), c.expected);
    }

    // The press after a third starts anew, across the wrap of the clock.
    DoubleClickTracker tracker;
    const unsigned wrap = 0xFFFFFF00u;
    int counts[5] = {};
    for (int i = 0; i < 5; ++i)
        counts[i] = tracker.Count({&viewA, 1, wrap + 100u * static_cast<unsigned>(i), 10, 10}, 400, 5);
    EXPECT_EQ((std::vector<int>(counts, counts + 5)), (std::vector<int>{1, 2, 3, 1, 2}));
    // A press of another button in between starts the count anew.
    EXPECT_EQ(tracker.Count({&viewA, 1, 1000, 10, 10}, 400, 5), 1);
    EXPECT_EQ(tracker.Count({&viewA, 3, 1050, 10, 10}, 400, 5), 1);
    EXPECT_EQ(tracker.Count({&viewA, 1, 1100, 10, 10}, 400, 5), 1);
    EXPECT_EQ(tracker.Count({&viewA, 1, 1150, 10, 10}, 400, 5), 2);
}
