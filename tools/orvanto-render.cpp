// orvanto-render: the view's reader, layout and painting without a window.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "demo/DemoResources.h"
#include "demo/MainView.h"
#include "markup/HtmlEncoding.h"
#include "markup/MarkupEncoding.h"
#include "markup/ReadHtml.h"
#include "markup/SplitMarkup.h"
#include "model/CTextRun.h"
#include "model/DeleteRuns.h"
#include "platform/base/ReadWholeFile.h"
#include "platform/base/TextEncoding.h"
#include "platform/device/FontEngine.h"
#include "platform/device/ImageDevice.h"
#include "platform/device/VectorDevice.h"
#include "platform/gdi/CDC.h"
#include "tools/PdfPages.h"
#include "tools/RenderDocument.h"
#include "tools/RenderOptions.h"
#include "tools/RunJson.h"
#include "tools/StandardOutput.h"

namespace {

int UsageError(const std::string& message)
{
    std::fprintf(stderr, "orvanto-render: %s\n%s", message.c_str(), kRenderUsage);
    return 2;
}

int WriteError(const std::string& what, const std::string& reason)
{
    std::fprintf(stderr, "orvanto-render: cannot write %s: %s\n", what.c_str(), reason.c_str());
    return 1;
}

// Success only when standard output took everything written to it.
int FinishOutput(StandardOutput& out)
{
    std::string reason;
    return out.Flush(reason) ? 0 : WriteError("standard output", reason);
}

int PrintPieces(const CString& markup, TextEncoding encoding)
{
    StandardOutput out;
    CObArray pieces;
    SplitMarkup(markup, CTextStyle(), pieces, 0);
    for (int i = 0; i < pieces.GetSize(); ++i)
        out.Write(PieceJson(*static_cast<const CTextRun*>(pieces[i]), encoding) + "\n");
    DeleteRuns(&pieces);
    return FinishOutput(out);
}

// The HTML reader's pieces, and its blocks, rules, anchors and tables where they come.
class HtmlPieceWriter : public CPieceSink {
public:
    HtmlPieceWriter(StandardOutput& out, TextEncoding encoding) : out_(out), encoding_(encoding) {}

    void AddPiece(CString text, const CTextStyle& style, short alignment, const CString& linkTarget) override
    {
        out_.Write(PieceJson(CTextRun(std::move(text), style, alignment, linkTarget), encoding_) + "\n");
    }
    void SetBlock(const CBlockFormat& block) override
    {
        char json[160];
        std::snprintf(json, sizeof json, "{\"block\":{\"indent\":%.17g,\"spaceBefore\":%.17g,\"noWrap\":%d}}\n",
                      block.indent, block.spaceBefore, block.noWrap);
        out_.Write(json);
    }
    void AddRule(const CTextStyle& style) override
    {
        char json[64];
        std::snprintf(json, sizeof json, "{\"rule\":{\"color\":\"#%02X%02X%02X\"}}\n", GetRValue(style.color),
                      GetGValue(style.color), GetBValue(style.color));
        out_.Write(json);
    }
    void AddAnchor(const CString& name) override { out_.Write("{\"anchor\":" + JsonString(name, encoding_) + "}\n"); }
    bool TakesTables() const override { return true; }
    void StartTable(const CTableFormat& table) override
    {
        char json[160];
        std::snprintf(json, sizeof json, "{\"table\":{\"alignment\":%d,\"cellSpacing\":%.17g,\"cellPadding\":%.17g}}\n",
                      table.alignment, table.cellSpacing, table.cellPadding);
        out_.Write(json);
    }
    void StartRow() override { out_.Write("{\"row\":{}}\n"); }
    void StartCell(int columnSpan) override { out_.Write("{\"cell\":{\"span\":" + std::to_string(columnSpan) + "}}\n"); }
    void EndTable() override { out_.Write("{\"tableEnd\":{}}\n"); }

private:
    StandardOutput& out_;
    TextEncoding encoding_;
};

int PrintHtmlPieces(const CString& html, TextEncoding encoding)
{
    StandardOutput out;
    HtmlPieceWriter writer(out, encoding);
    ReadHtml(html, encoding, CTextStyle(), writer, 0);
    return FinishOutput(out);
}

int PrintRuns(const CMarkupLayout& layout, int docHeight)
{
    StandardOutput out;
    for (int i = 0; i < layout.runs.GetSize(); ++i)
        out.Write(RunJson(*static_cast<const CTextRun*>(layout.runs[i]), layout.encoding) + "\n");
    out.Write("{\"docHeight\":" + std::to_string(docHeight) + "}\n");
    return FinishOutput(out);
}

// The image's height: the view's, or with --fit the document's within what the format allows.
int ImageHeight(const RenderOptions& options, int width, int height, int docHeight)
{
    if (!options.fit)
        return height;
    const int limit = MaxImageHeight(options.format, width);
    if (docHeight > limit) {
        std::fprintf(stderr,
                     "orvanto-render: the document is %d pixels tall; the image is cut at %d, the limit for %d "
                     "pixels wide\n",
                     docHeight, limit, width);
    }
    return std::clamp(docHeight, 1, limit);
}

void PaintOn(HDC hdc, const RenderOptions& options, CMarkupLayout& layout, int width, int height, int docHeight)
{
    CDC dc;
    dc.Attach(hdc);
    PaintAsView(&dc, layout, width, height, docHeight, options.background);
}

int Paint(const RenderOptions& options, FontEngine& fonts, CMarkupLayout& layout, int width, int height,
          int docHeight)
{
    const bool toStandardOutput = options.outputPath == "-";
    const std::string target = toStandardOutput ? "standard output" : options.outputPath;
    std::string reason;
    // A PDF page is never cut: past what PDF allows the document takes pages instead.
    if (options.format == ImageFormat::Pdf &&
        !FitsPdfPage(width, options.fit ? docHeight : height, options.dpi, reason)) {
        std::fprintf(stderr, "orvanto-render: %s\n", reason.c_str());
        return 1;
    }
    const int imageHeight = ImageHeight(options, width, height, docHeight);
    if (options.format == ImageFormat::Png) {
        ImageDevice image(fonts, width, imageHeight, options.dpi);
        if (!image.Error().empty())
            return WriteError(target, image.Error());
        PaintOn(image.CreateDC(), options, layout, width, imageHeight, docHeight);
        const bool written =
            toStandardOutput ? image.WritePng(stdout, reason) : image.WritePng(options.outputPath, reason);
        return written ? 0 : WriteError(target, reason);
    }
    const VectorFormat format = options.format == ImageFormat::Pdf ? VectorFormat::Pdf : VectorFormat::Svg;
    std::unique_ptr<VectorDevice> page =
        toStandardOutput ? std::make_unique<VectorDevice>(fonts, format, stdout, width, imageHeight, options.dpi)
                         : std::make_unique<VectorDevice>(fonts, format, options.outputPath, width, imageHeight,
                                                          options.dpi);
    if (!page->Error().empty())
        return WriteError(target, page->Error());
    PaintOn(page->CreateDC(), options, layout, width, imageHeight, docHeight);
    return page->Finish(reason) ? 0 : WriteError(target, reason);
}

// Without a face the runs have no size: no output is better than a wrong one.
int FontError(const FontEngine& fonts)
{
    std::fprintf(stderr, "orvanto-render: %s\n", fonts.Failure().c_str());
    return 1;
}

// The operating system takes the runs back at exit at once, which deleting them one by one would
// only delay; kept reachable, they are no leak to a leak checker.
CMarkupLayout* keptLayout = nullptr;

// Lays out on a device that measures as the output does, then prints the runs or paints.
int Render(const RenderOptions& options, FontEngine& fonts, int width, int height, const CString& markup,
           TextEncoding encoding, MarkupFormat format)
{
    ImageDevice measuring(fonts, 0, 0, options.dpi);
    keptLayout = new CMarkupLayout;
    CMarkupLayout& layout = *keptLayout;
    CDC dc;
    dc.Attach(measuring.CreateDC());
    const int docHeight = LayOutAsView(&dc, markup, encoding, width, height, layout, format);
    if (!fonts.Failure().empty())
        return FontError(fonts);
    if (options.hover)
        HoverAsView(layout, POINT{options.hover->first, options.hover->second});
    if (options.mode == RenderMode::Runs)
        return PrintRuns(layout, docHeight);
    return Paint(options, fonts, layout, width, height, docHeight);
}

}  // namespace

int main(int argc, char** argv)
{
    // The view's size comes from the program's main dialog.
    SetProgramResources(&DemoResources());
    RenderOptions options;
    std::string error;
    if (!ParseRenderOptions(std::vector<std::string>(argv + 1, argv + argc), options, error))
        return UsageError(error);
    if (options.help || options.version) {
        StandardOutput out;
        out.Write(options.help ? std::string(kRenderUsage) + "\n" + kRenderHelp
                              : std::string("orvanto-render (Orvanto2) " ORVANTO_VERSION "\n"));
        return FinishOutput(out);
    }
    FontEngine fonts;
    // The dialog's size needs its font; pieces, or a size given in full, need none.
    const bool sized = options.mode == RenderMode::Pieces || (options.width && options.height);
    const SIZE client = sized ? SIZE{0, 0} : MainViewClientSize(fonts);
    if (!fonts.Failure().empty())
        return FontError(fonts);
    const int width = options.width.value_or(client.cx);
    const int height = options.height.value_or(client.cy);
    // With --fit the view's height only places a short document; the image takes the document's.
    if (options.mode == RenderMode::Image && !CheckImageSize(options.format, width, options.fit ? 1 : height, error))
        return UsageError(error);

    if (!options.markupGiven && isatty(STDIN_FILENO))
        std::fprintf(stderr, "orvanto-render: reading markup from standard input (end it with Ctrl+D)\n");
    CString markup;
    std::string reason;
    if (!ReadWholeFile(options.markupPath, markup, reason)) {
        std::fprintf(stderr, "orvanto-render: cannot read %s: %s\n", options.markupPath.c_str(), reason.c_str());
        return 1;
    }
    const EncodingChoice choice = options.encoding.value_or(EncodingChoice::Auto);
    const MarkupFormat format = options.markupFormat.value_or(FormatOfFileName(options.markupPath));
    int bomLength = 0;
    const TextEncoding encoding = format == MarkupFormat::Html ? ChooseHtmlEncoding(choice, markup, &bomLength)
                                                               : ChooseMarkupEncoding(choice, markup, &bomLength);
    if (bomLength > 0)
        markup = markup.Mid(bomLength);
    if (options.mode == RenderMode::Pieces)
        return format == MarkupFormat::Html ? PrintHtmlPieces(markup, encoding) : PrintPieces(markup, encoding);
    if (options.mode == RenderMode::Image && options.format == ImageFormat::Pdf && !options.fit)
        return WritePdfPages(fonts, markup, encoding,
                             PdfPagesJob{options.pageSize.value_or(kA4Page), options.dpi, options.background,
                                         options.outputPath, format});
    return Render(options, fonts, width, height, markup, encoding, format);
}
