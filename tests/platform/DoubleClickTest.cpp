#include <gtest/gtest.h>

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
        EXPECT_FALSE(tracker.IsSecondPress({&viewA, 1, 1000, 100, 50}, 400, 5));
        EXPECT_EQ(tracker.IsSecondPress(c.second, 400, 5), c.expected);
    }
}

TEST(DoubleClick, PressesPairUpAndTheServerClockMayWrap)
{
    DoubleClickTracker tracker;
    const unsigned wrap = 0xFFFFFF00u;
    // A triple click is a double click and then a first press; a fourth press pairs with it.
    EXPECT_FALSE(tracker.IsSecondPress({&viewA, 1, wrap, 10, 10}, 400, 5));
    EXPECT_TRUE(tracker.IsSecondPress({&viewA, 1, wrap + 100, 10, 10}, 400, 5));
    EXPECT_FALSE(tracker.IsSecondPress({&viewA, 1, wrap + 200, 10, 10}, 400, 5));
    EXPECT_TRUE(tracker.IsSecondPress({&viewA, 1, wrap + 300, 10, 10}, 400, 5));
    // A press of another button in between starts the count anew.
    EXPECT_FALSE(tracker.IsSecondPress({&viewA, 1, 1000, 10, 10}, 400, 5));
    EXPECT_FALSE(tracker.IsSecondPress({&viewA, 3, 1050, 10, 10}, 400, 5));
    EXPECT_FALSE(tracker.IsSecondPress({&viewA, 1, 1100, 10, 10}, 400, 5));
    EXPECT_TRUE(tracker.IsSecondPress({&viewA, 1, 1150, 10, 10}, 400, 5));
}
