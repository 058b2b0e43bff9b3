#pragma once
// A markup document as the print operation prints it.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "layout/CMarkupLayout.h"
#include "layout/PaginateLines.h"
#include "model/CTextStyle.h"
#include "platform/base/CString.h"
#include "platform/base/TextEncoding.h"
#include "platform/window/PrintOperation.h"

// Lays the markup out at the printable width and cuts it into pages between lines; a line taller
// than a page, which no page can hold, goes on a page of its own.
class CDocumentPrint : public PrintPages {
public:
    CDocumentPrint(CString markup, TextEncoding encoding, const CTextStyle& baseStyle);

    int BeginPrinting(CDC* dc, int width, int height) override;
    void PrintPage(CDC* dc, int page) override;
    std::vector<std::pair<RECT, std::string>> PrintPageLinks(int page) override;

    // The pages of the last BeginPrinting.
    const std::vector<PageBand>& Pages() const { return pages_; }

private:
    CString markup_;
    TextEncoding encoding_;
    CTextStyle baseStyle_;
    std::unique_ptr<CMarkupLayout> layout_;
    std::vector<PageBand> pages_;
};
