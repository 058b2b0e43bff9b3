#include "layout/PaginateLines.h"

#include <algorithm>

#include "model/CTextRun.h"

namespace {

const CTextRun& RunAt(const CObArray& runs, int i)
{
    return *static_cast<const CTextRun*>(runs.GetAt(i));
}

}  // namespace

bool PaginateLines(const CObArray& runs, LONG pageHeight, std::vector<PageBand>& pages, LONG* tallLine)
{
    pages.clear();
    pages.push_back(PageBand{0, pageHeight, 0, 0});
    LONG tallest = 0;
    const int count = runs.GetSize();
    for (int first = 0; first < count;) {
        // A line's runs follow each other in the list.
        const int lineIndex = RunAt(runs, first).lineIndex;
        LONG top = RunAt(runs, first).rect.top;
        LONG bottom = RunAt(runs, first).rect.bottom;
        int end = first + 1;
        for (; end < count && RunAt(runs, end).lineIndex == lineIndex; ++end) {
            top = std::min(top, RunAt(runs, end).rect.top);
            bottom = std::max(bottom, RunAt(runs, end).rect.bottom);
        }
        tallest = std::max(tallest, bottom - top);
        PageBand* page = &pages.back();
        if (bottom > page->top + pageHeight && page->endRun > page->firstRun) {
            pages.push_back(PageBand{top, top + pageHeight, first, first});
            page = &pages.back();
        }
        page->endRun = end;
        first = end;
    }
    if (tallLine)
        *tallLine = tallest;
    return tallest <= pageHeight;
}
