#include "view/DocumentPrint.h"

#include "view/DocumentPages.h"

CDocumentPrint::CDocumentPrint(CString markup, TextEncoding encoding, const CTextStyle& baseStyle)
    : markup_(std::move(markup)), encoding_(encoding), baseStyle_(baseStyle)
{
}

int CDocumentPrint::BeginPrinting(CDC* dc, int width, int height)
{
    layout_ = std::make_unique<CMarkupLayout>();
    const RECT layoutRect{0, 0, width, height};
    layout_->Layout(dc, markup_, baseStyle_, layoutRect, 0, encoding_);
    // A line taller than the page stays whole on a page of its own, its foot off the paper: the
    // printer has no taller paper to offer.
    PaginateLines(layout_->runs, height, pages_, nullptr);
    return static_cast<int>(pages_.size());
}

void CDocumentPrint::PrintPage(CDC* dc, int page)
{
    if (layout_ && page >= 0 && page < static_cast<int>(pages_.size()))
        DrawPage(dc, *layout_, pages_[static_cast<size_t>(page)], POINT{0, 0});
}

std::vector<std::pair<RECT, std::string>> CDocumentPrint::PrintPageLinks(int page)
{
    std::vector<std::pair<RECT, std::string>> links;
    if (!layout_ || page < 0 || page >= static_cast<int>(pages_.size()))
        return links;
    for (PageLink& link : PageLinks(*layout_, pages_[static_cast<size_t>(page)], POINT{0, 0}))
        links.emplace_back(link.rect, std::move(link.target));
    return links;
}
