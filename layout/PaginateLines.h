#pragma once
// Cuts a laid-out document into pages that hold whole lines.

#include <vector>

#include "platform/base/CObArray.h"
#include "platform/base/Win32Types.h"

// One page: the band of document rows [top, bottom) and the runs [firstRun, endRun) standing in
// it, every one of them whole.
struct PageBand {
    LONG top = 0;
    LONG bottom = 0;
    int firstRun = 0;
    int endRun = 0;
};

// The pages of at most pageHeight rows that the runs' lines fill in order, the first starting at
// row 0; a document without runs is one empty page. Returns false, with the height of the
// tallest line in *tallLine, when a line is taller than a page, as it could only be cut.
bool PaginateLines(const CObArray& runs, LONG pageHeight, std::vector<PageBand>& pages, LONG* tallLine);
