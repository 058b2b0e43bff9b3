#pragma once

#include "platform/base/CObArray.h"
#include "platform/base/Win32Types.h"

// Indices [first, end) of the runs.
struct RunSpan {
    int first = 0;
    int end = 0;
};

// The lines of runs, laid out as the line breaker leaves them, that may meet the band of
// document rows [top, bottom): no run outside the span reaches into the band. It takes a
// logarithmic number of steps, plus the runs of the two lines at the band's edges.
RunSpan FindVisibleRuns(const CObArray& runs, LONG top, LONG bottom);
