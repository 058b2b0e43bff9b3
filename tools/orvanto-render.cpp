// orvanto-render: the view's reader, layout and painting without a window.

#include <cstdio>
#include <string>
#include <vector>

#include "app/MainViewClientSize.h"
#include "markup/SplitMarkup.h"
#include "model/CTextRun.h"
#include "model/DeleteRuns.h"
#include "platform/CDC.h"
#include "platform/FontEngine.h"
#include "platform/ImageDevice.h"
#include "tools/ReadMarkupFile.h"
#include "tools/RenderDocument.h"
#include "tools/RenderOptions.h"
#include "tools/RunJson.h"

namespace {

int UsageError(const std::string& message)
{
    std::fprintf(stderr, "orvanto-render: %s\n%s", message.c_str(), kRenderUsage);
    return 2;
}

void PrintPieces(const CString& markup)
{
    CObArray pieces;
    SplitMarkup(markup, CTextStyle(), pieces, 0);
    for (int i = 0; i < pieces.GetSize(); ++i)
        std::printf("%s\n", PieceJson(*static_cast<const CTextRun*>(pieces[i])).c_str());
    DeleteRuns(&pieces);
}

void PrintRuns(const CMarkupLayout& layout, int docHeight)
{
    for (int i = 0; i < layout.runs.GetSize(); ++i)
        std::printf("%s\n", RunJson(*static_cast<const CTextRun*>(layout.runs[i])).c_str());
    std::printf("{\"docHeight\":%d}\n", docHeight);
}

// The operating system takes the runs back at exit at once, which deleting them one by one would
// only delay; kept reachable, they are no leak to a leak checker.
CMarkupLayout* keptLayout = nullptr;

// Lays out, and for --png paints and writes, on an image of the client's size (of no size for
// --runs, which paints nothing).
int Render(const RenderOptions& options, const CString& markup)
{
    FontEngine fonts;
    // The dialog's size needs its font; a size given in full needs none.
    const SIZE client = options.width && options.height ? SIZE{0, 0} : MainViewClientSize(fonts);
    const int width = options.width.value_or(client.cx);
    const int height = options.height.value_or(client.cy);
    const bool painting = options.mode == RenderMode::Png;
    ImageDevice image(fonts, painting ? width : 0, painting ? height : 0, options.dpi);
    if (!image.Error().empty()) {
        std::fprintf(stderr, "orvanto-render: cannot write %s: %s\n", options.pngPath.c_str(), image.Error().c_str());
        return 1;
    }
    keptLayout = new CMarkupLayout;
    CMarkupLayout& layout = *keptLayout;
    CDC dc;
    dc.Attach(image.CreateDC());
    const int docHeight = LayOutAsView(&dc, markup, width, height, layout);
    if (options.hover)
        HoverAsView(layout, POINT{options.hover->first, options.hover->second});
    if (!painting) {
        PrintRuns(layout, docHeight);
        return 0;
    }
    PaintAsView(&dc, layout, width, height, docHeight);
    std::string reason;
    if (!image.WritePng(options.pngPath, reason)) {
        std::fprintf(stderr, "orvanto-render: cannot write %s: %s\n", options.pngPath.c_str(), reason.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    RenderOptions options;
    std::string error;
    if (!ParseRenderOptions(std::vector<std::string>(argv + 1, argv + argc), options, error))
        return UsageError(error);
    if (options.help) {
        std::printf("%s", kRenderUsage);
        return 0;
    }
    CString markup;
    std::string reason;
    if (!ReadMarkupFile(options.markupPath, markup, reason)) {
        std::fprintf(stderr, "orvanto-render: cannot read %s: %s\n", options.markupPath.c_str(), reason.c_str());
        return 1;
    }
    if (options.mode != RenderMode::Pieces)
        return Render(options, markup);
    PrintPieces(markup);
    return 0;
}
