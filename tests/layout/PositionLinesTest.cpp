#include "layout/PositionLines.h"

#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "model/CTextRun.h"
#include "model/DeleteRuns.h"

namespace {

struct RunSpec {
    int line;
    short alignment;
    int left;
    int right;
};

class Runs {
public:
    explicit Runs(const std::vector<RunSpec>& specs)
    {
        for (const RunSpec& s : specs) {
            auto* run = new CTextRun;
            run->lineIndex = s.line;
            run->alignment = s.alignment;
            run->rect = RECT{s.left, 10, s.right, 22};
            list.Add(run);
        }
    }
    Runs(const Runs&) = delete;
    Runs& operator=(const Runs&) = delete;
    ~Runs() { DeleteRuns(&list); }

    const RECT& Rect(int i) const { return static_cast<CTextRun*>(list[i])->rect; }

    CObArray list;
};

}  // namespace

TEST(PositionLines, TheFirstRunOfALineAlignsTheWholeLine)
{
    struct Case {
        const char* why;
        std::vector<RunSpec> runs;
        int limit;
        int dx;
    };
    const Case cases[] = {
        {"left first, centred later", {{0, 0, 5, 20}, {0, 1, 20, 40}}, 100, 0},
        {"centred first", {{0, 1, 5, 20}, {0, 0, 20, 40}}, 100, 30},
        {"odd room rounds down", {{0, 1, 5, 41}}, 100, 29},
        {"right ends one pixel inside", {{0, 2, 5, 20}, {0, 0, 20, 40}}, 100, 59},
        {"any other code is right", {{0, 7, 5, 40}}, 100, 59},
        {"negative code is right", {{0, -1, 5, 40}}, 100, 59},
        {"centred overflow truncates toward zero", {{0, 1, 5, 103}}, 100, -1},
        {"right overflow", {{0, 2, 5, 103}}, 100, -4},
        {"blank run stays", {{0, 0, 0, 5}}, 100, 0},
    };
    for (const Case& c : cases) {
        Runs runs(c.runs);
        PositionLines(runs.list, 0, c.limit);
        for (size_t i = 0; i < c.runs.size(); ++i) {
            EXPECT_EQ(runs.Rect(static_cast<int>(i)).left, c.runs[i].left + c.dx) << c.why;
            EXPECT_EQ(runs.Rect(static_cast<int>(i)).right, c.runs[i].right + c.dx) << c.why;
        }
    }
}

TEST(PositionLines, EachLineIsPlacedByItsOwnRunsAndAllMoveDown)
{
    Runs runs({{0, 2, 5, 50}, {1, 0, 0, 5}, {2, 1, 5, 20}, {2, 2, 20, 30}, {3, 2, 5, 95}});
    PositionLines(runs.list, 7, 100);
    const int lefts[] = {54, 0, 40, 55, 9};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(runs.Rect(i).left, lefts[i]) << i;
        EXPECT_EQ(runs.Rect(i).top, 17) << i;
        EXPECT_EQ(runs.Rect(i).bottom, 29) << i;
    }
}

TEST(PositionLines, ExtremeDistancesGiveTheExactPlaceWithoutOverflow)
{
    // limit - right - 1 is far outside an int; the run still ends at limit - 1.
    Runs right({{0, 2, -20, -10}});
    PositionLines(right.list, 0, INT_MAX);
    EXPECT_EQ(right.Rect(0).left, INT_MAX - 11);
    EXPECT_EQ(right.Rect(0).right, INT_MAX - 1);

    Runs leftward({{0, 2, INT_MAX - 10, INT_MAX}});
    PositionLines(leftward.list, 0, INT_MIN + 100);
    EXPECT_EQ(leftward.Rect(0).left, INT_MIN + 89);
    EXPECT_EQ(leftward.Rect(0).right, INT_MIN + 99);

    // The room, 2^32 - 3, is halved exactly: the line moves by 2^31 - 2.
    Runs centred({{0, 1, INT_MIN, INT_MIN + 2}});
    PositionLines(centred.list, 0, INT_MAX);
    EXPECT_EQ(centred.Rect(0).left, -2);
    EXPECT_EQ(centred.Rect(0).right, 0);
}
