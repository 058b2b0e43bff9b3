#include "layout/FindVisibleRuns.h"

#include "model/CTextRun.h"

// Every run of a line ends above every run of a later line (line breaking leaves one pixel row
// between them, and placement moves all lines down alike), while runs of one line stand at any
// heights. So a run that ends above the band says every earlier line does, and a run that starts
// below it says every later line does; a binary search keeping such a run on each side ends on a
// line at the band's edge, and the whole of that line is kept.

namespace {

const CTextRun& RunAt(const CObArray& runs, int index)
{
    return *static_cast<const CTextRun*>(runs[index]);
}

// The first index of the line that holds index.
int LineBegin(const CObArray& runs, int index)
{
    const int line = RunAt(runs, index).lineIndex;
    while (index > 0 && RunAt(runs, index - 1).lineIndex == line)
        --index;
    return index;
}

// One past the last index of the line that holds index.
int LineEnd(const CObArray& runs, int index)
{
    const int line = RunAt(runs, index).lineIndex;
    while (index + 1 < runs.GetSize() && RunAt(runs, index + 1).lineIndex == line)
        ++index;
    return index + 1;
}

}  // namespace

RunSpan FindVisibleRuns(const CObArray& runs, LONG top, LONG bottom)
{
    // Keeps: low == 0 or run low - 1 ends at or above top; high == size or run high does not.
    int low = 0;
    int high = runs.GetSize();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (RunAt(runs, middle).rect.bottom <= top)
            low = middle + 1;
        else
            high = middle;
    }
    RunSpan span;
    span.first = low > 0 ? LineBegin(runs, low - 1) : 0;

    // Keeps: low == first or run low - 1 starts above bottom; high == size or run high does not.
    low = span.first;
    high = runs.GetSize();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (RunAt(runs, middle).rect.top >= bottom)
            high = middle;
        else
            low = middle + 1;
    }
    span.end = high < runs.GetSize() ? LineEnd(runs, high) : high;
    return span;
}
