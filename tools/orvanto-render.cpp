// orvanto-render: the view's reader, layout and painting without a window.

#include <cstdio>
#include <string>
#include <vector>

#include "app/MainViewClientSize.h"
#include "markup/ChooseMarkupCodePage.h"
#include "markup/SplitMarkup.h"
#include "model/CTextRun.h"
#include "model/DeleteRuns.h"
#include "platform/base/AnsiCodePage.h"
#include "platform/device/FontEngine.h"
#include "platform/device/ImageDevice.h"
#include "platform/gdi/CDC.h"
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

// Lays out, and for --png paints and writes, on an image of the client's size (of no size for
// --runs, which paints nothing).
int Render(const RenderOptions& options, const CString& markup)
{
    FontEngine fonts;
    const SIZE client = MainViewClientSize(fonts);
    const int width = options.width.value_or(client.cx);
    const int height = options.height.value_or(client.cy);
    const bool painting = options.mode == RenderMode::Png;
    ImageDevice image(fonts, painting ? width : 0, painting ? height : 0, options.dpi);
    if (!image.Error().empty()) {
        std::fprintf(stderr, "orvanto-render: cannot write %s: %s\n", options.pngPath.c_str(), image.Error().c_str());
        return 1;
    }
    CMarkupLayout layout;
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
    const CodePageChoice encoding =
        options.encoding.value_or(options.markupPath == "-" ? CodePageChoice::Windows1252 : CodePageChoice::Auto);
    int bomLength = 0;
    SetAnsiCodePage(ChooseMarkupCodePage(encoding, markup, &bomLength));
    if (bomLength > 0)
        markup = markup.Mid(bomLength);
    if (options.mode != RenderMode::Pieces)
        return Render(options, markup);
    PrintPieces(markup);
    return 0;
}
