#include "tools/PdfPages.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "layout/CMarkupLayout.h"
#include "layout/PaginateLines.h"
#include "platform/device/ImageDevice.h"
#include "platform/device/VectorDevice.h"
#include "platform/gdi/CDC.h"
#include "view/DocumentPages.h"

namespace {

constexpr double kPointsPerInch = 72;

// A page leaves at least a quarter inch for text each way.
constexpr double kMinPagePoints = 2 * kPageMarginPoints + kPointsPerInch / 4;

bool ParsePoints(const std::string& text, double& points)
{
    // Plain decimals only: no sign, exponent or hexadecimal.
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0])) ||
        text.find_first_not_of("0123456789.") != std::string::npos)
        return false;
    errno = 0;
    char* end = nullptr;
    points = std::strtod(text.c_str(), &end);
    return errno == 0 && *end == '\0' && std::isfinite(points);
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The operating system takes the runs back at exit at once, as the tool's other layouts; kept
// reachable, they are no leak to a leak checker.
CMarkupLayout* keptLayout = nullptr;

// Device pixels of points at dpi, rounded down so that nothing passes the paper's edge.
LONG Pixels(double points, int dpi)
{
    return static_cast<LONG>(std::floor(points * dpi / kPointsPerInch));
}

}  // namespace

bool ParsePageSize(const std::string& text, PageSize& size)
{
    const std::string name = Lower(text);
    if (name == "a4") {
        size = kA4Page;
        return true;
    }
    if (name == "letter") {
        size = kLetterPage;
        return true;
    }
    const size_t x = name.find('x');
    PageSize parsed{};
    if (x == std::string::npos || !ParsePoints(name.substr(0, x), parsed.width) ||
        !ParsePoints(name.substr(x + 1), parsed.height))
        return false;
    for (const double side : {parsed.width, parsed.height}) {
        if (side < kMinPagePoints || side > VectorDevice::kMaxPdfPoints)
            return false;
    }
    size = parsed;
    return true;
}

bool FitsPdfPage(int width, int height, int dpi, std::string& error)
{
    const double limit = VectorDevice::kMaxPdfPoints;
    const double pointsTall = height * kPointsPerInch / dpi;
    const double pointsWide = width * kPointsPerInch / dpi;
    if (pointsTall <= limit && pointsWide <= limit)
        return true;
    char text[256];
    std::snprintf(text, sizeof text,
                  "one PDF page of %.0f x %.0f points is beyond PDF's limit of %.0f points a side; leave out "
                  "--fit for pages",
                  pointsWide, pointsTall, limit);
    error = text;
    return false;
}

int WritePdfPages(FontEngine& fonts, const CString& markup, TextEncoding encoding, const PdfPagesJob& job)
{
    const LONG margin = Pixels(kPageMarginPoints, job.dpi);
    const LONG textWidth = Pixels(job.page.width - 2 * kPageMarginPoints, job.dpi);
    const LONG textHeight = Pixels(job.page.height - 2 * kPageMarginPoints, job.dpi);
    // The page's device is the layout's: it measures as it draws.
    const double scale = job.dpi / kPointsPerInch;
    const double pageWidth = job.page.width * scale;
    const double pageHeight = job.page.height * scale;
    const bool toStandardOutput = job.path == "-";
    const std::string target = toStandardOutput ? "standard output" : job.path;
    std::unique_ptr<VectorDevice> device =
        toStandardOutput ? std::make_unique<VectorDevice>(fonts, VectorFormat::Pdf, stdout, pageWidth, pageHeight, job.dpi)
                         : std::make_unique<VectorDevice>(fonts, VectorFormat::Pdf, job.path, pageWidth, pageHeight,
                                                          job.dpi);
    VectorDevice& pdf = *device;
    if (!pdf.Error().empty()) {
        std::fprintf(stderr, "orvanto-render: cannot write %s: %s\n", target.c_str(), pdf.Error().c_str());
        return 1;
    }
    CDC dc;
    dc.Attach(pdf.CreateDC());
    keptLayout = new CMarkupLayout;
    CMarkupLayout* layout = keptLayout;
    const RECT layoutRect{0, 0, textWidth, textHeight};
    layout->Layout(&dc, markup, CTextStyle(), layoutRect, 0, encoding, job.format);

    std::vector<PageBand> pages;
    LONG tallLine = 0;
    if (!PaginateLines(layout->runs, textHeight, pages, &tallLine)) {
        std::fprintf(stderr,
                     "orvanto-render: a line %ld pixels tall does not fit the %ld pixels of a page's text; "
                     "give a taller --page-size\n",
                     static_cast<long>(tallLine), static_cast<long>(textHeight));
        // Unfinished, the device leaves no file behind and the old one in place.
        return 1;
    }
    const RECT paper{0, 0, static_cast<LONG>(std::ceil(pageWidth)), static_cast<LONG>(std::ceil(pageHeight))};
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0)
            pdf.NextPage();
        if (job.background)
            dc.FillSolidRect(&paper, *job.background);
        const POINT origin{margin, margin};
        DrawPage(&dc, *layout, pages[i], origin);
        for (const PageLink& link : PageLinks(*layout, pages[i], origin))
            pdf.AddLink(link.rect, link.target);
    }
    std::string reason;
    if (!pdf.Finish(reason)) {
        std::fprintf(stderr, "orvanto-render: cannot write %s: %s\n", target.c_str(), reason.c_str());
        return 1;
    }
    return 0;
}
