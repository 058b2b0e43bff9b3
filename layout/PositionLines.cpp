#include "layout/PositionLines.h"

#include <algorithm>
#include <cstdint>

#include "layout/PixelMath.h"
#include "model/CTextRun.h"
#include "platform/base/Rect.h"

namespace {

CTextRun* RunAt(const CObArray& runs, int index)
{
    return static_cast<CTextRun*>(runs[index]);
}

// Right edge of the line that starts at first: its last run's, as the runs stand left to right,
// but where the line was reordered for its direction, the rightmost run's.
int LineRight(const CObArray& runs, int first)
{
    const int line = RunAt(runs, first)->lineIndex;
    int last = first;
    bool reordered = RunAt(runs, first)->bidiLevel != 0;
    while (last + 1 < runs.GetSize() && RunAt(runs, last + 1)->lineIndex == line) {
        ++last;
        reordered = reordered || RunAt(runs, last)->bidiLevel != 0;
    }
    if (!reordered)
        return RunAt(runs, last)->rect.right;
    int right = RunAt(runs, first)->rect.right;
    for (int i = first + 1; i <= last; ++i)
        right = std::max(right, static_cast<int>(RunAt(runs, i)->rect.right));
    return right;
}

// The half is exact in 64 bits and fits an int; the right-aligned shift may not fit and wraps,
// which OffsetRect's own wrapping makes the same move.
int LineShift(const CObArray& runs, int first, int limit)
{
    const short alignment = RunAt(runs, first)->alignment;
    if (alignment == 0 || RunAt(runs, first)->placed)
        return 0;
    const std::int64_t space = static_cast<std::int64_t>(limit) - LineRight(runs, first);
    if (alignment == 1)
        return static_cast<int>(space / 2);
    return WrapToInt(space - 1);
}

}  // namespace

void PositionLines(CObArray& runs, int verticalOffset, int limit)
{
    int previousLine = -1;
    int dx = 0;
    for (int i = 0; i < runs.GetSize(); ++i) {
        CTextRun* run = RunAt(runs, i);
        if (run->lineIndex != previousLine) {
            previousLine = run->lineIndex;
            dx = LineShift(runs, i, limit);
        }
        OffsetRect(&run->rect, dx, verticalOffset);
    }
}
