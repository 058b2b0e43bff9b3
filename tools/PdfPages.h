#pragma once
// orvanto-render's PDF: the document laid out at a page's printable width and cut into pages
// between lines.

#include <optional>
#include <string>

#include "markup/MarkupFormat.h"
#include "platform/base/CString.h"
#include "platform/base/TextEncoding.h"
#include "platform/base/Win32Types.h"
#include "platform/device/FontEngine.h"

// A paper size in points.
struct PageSize {
    double width;
    double height;
};

constexpr PageSize kA4Page{595.27559, 841.88976};
constexpr PageSize kLetterPage{612, 792};
// Paper left blank on every side.
constexpr double kPageMarginPoints = 36;

// "a4", "letter" (any case) or "WxH" in points, each side room for some text within the margins
// and within what PDF allows; false otherwise.
bool ParsePageSize(const std::string& text, PageSize& size);

// Whether one PDF page of width x height device pixels at dpi is within what PDF allows; false
// with the reason otherwise.
bool FitsPdfPage(int width, int height, int dpi, std::string& error);

struct PdfPagesJob {
    PageSize page = kA4Page;
    int dpi = 96;
    // The paper's colour when given; white paper otherwise.
    std::optional<COLORREF> background;
    // A file's name, or "-" for standard output.
    std::string path;
    MarkupFormat format = MarkupFormat::Markup;
};

// Lays markup out for job's pages and writes them to job.path, links as PDF links. Returns the
// tool's exit status, having said what went wrong on standard error: 1 when the file cannot be
// written or a line is taller than a page, as it would be cut.
int WritePdfPages(FontEngine& fonts, const CString& markup, TextEncoding encoding, const PdfPagesJob& job);
