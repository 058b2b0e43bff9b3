#pragma once
// A laid-out document painted page by page, for printing and for PDF.

#include <string>
#include <vector>

#include "layout/CMarkupLayout.h"
#include "layout/PaginateLines.h"
#include "platform/base/Win32Types.h"
#include "platform/gdi/CDC.h"

// A link on a page: its rectangle in device pixels and its target as UTF-8.
struct PageLink {
    RECT rect;
    std::string target;
};

// Paints the runs of page with the top left of its band at origin of the device: page by page,
// each run on exactly one of them. Nothing is hot on paper.
void DrawPage(CDC* dc, const CMarkupLayout& layout, const PageBand& page, POINT origin);
// The link runs of page where DrawPage puts them.
std::vector<PageLink> PageLinks(const CMarkupLayout& layout, const PageBand& page, POINT origin);
