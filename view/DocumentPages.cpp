#include "view/DocumentPages.h"

#include "layout/DrawRuns.h"
#include "model/CTextRun.h"
#include "platform/base/Rect.h"
#include "platform/base/TextEncoding.h"
#include "view/HotLinkStyle.h"

void DrawPage(CDC* dc, const CMarkupLayout& layout, const PageBand& page, POINT origin)
{
    // Only the page's own runs, so that a page of a long document costs what its runs cost.
    CObArray runs;
    for (int i = page.firstRun; i < page.endRun; ++i)
        runs.Add(layout.runs.GetAt(i));
    const POINT previous = dc->SetViewportOrg(origin.x, origin.y - page.top);
    const CTextEncodingScope reading(dc, layout.encoding);
    DrawRuns(dc, runs, kHotLinkColor, kHotLinkUnderline);
    dc->SetViewportOrg(previous.x, previous.y);
}

std::vector<PageLink> PageLinks(const CMarkupLayout& layout, const PageBand& page, POINT origin)
{
    std::vector<PageLink> links;
    for (int i = page.firstRun; i < page.endRun; ++i) {
        const auto& run = *static_cast<const CTextRun*>(layout.runs.GetAt(i));
        if (run.linkTarget.IsEmpty())
            continue;
        RECT rect = run.rect;
        OffsetRect(&rect, origin.x, origin.y - page.top);
        links.push_back(PageLink{rect, ToUtf8(layout.encoding, static_cast<LPCSTR>(run.linkTarget))});
    }
    return links;
}
