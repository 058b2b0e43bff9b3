// The HTML reader on any bytes, and the layout, hover and painting of what it reads, as the view
// does them: it must end, and what it yields must hold together. The first byte chooses the
// encoding and the next two the view's width; the rest is the document.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <sanitizer/lsan_interface.h>

#include "markup/ReadHtml.h"
#include "model/CTextRun.h"
#include "platform/base/TextEncoding.h"
#include "platform/base/Utf8.h"
#include "platform/device/FontEngine.h"
#include "platform/device/ImageDevice.h"
#include "platform/gdi/CDC.h"
#include "tools/RenderDocument.h"

namespace {

constexpr std::size_t kMaxHtml = 64 * 1024;
// Each item's marker, quotation mark, cell gap and tab stop is at most eight bytes for each
// byte of the document, and a reference never more than the bytes it is written in.
constexpr std::size_t kMaxGrowth = 8;
constexpr int kViewHeight = 200;
// The painted image: painting clips to it while the layout keeps the view's size, so that a run
// does not spend its time clearing pixels.
constexpr int kImageSide = 64;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

class CheckingSink : public CPieceSink {
public:
    CheckingSink(TextEncoding encoding, bool validInput) : encoding_(encoding), validInput_(validInput) {}

    void AddPiece(CString text, const CTextStyle& style, short alignment, const CString& /*link*/) override
    {
        Require(!text.IsEmpty());
        const bool lineBreak = text == "\r\n";
        if (!lineBreak) {
            // White space is one space outside pre; line feeds of pre are line breaks.
            Require(text.Find('\r') < 0 && text.Find('\n') < 0 && text.Find('\0') < 0);
            if (encoding_ == TextEncoding::Utf8 && validInput_)
                Require(IsValidUtf8(text, static_cast<std::size_t>(text.GetLength())));
        }
        Require(alignment >= 0 && alignment <= 2);
        Require(std::isfinite(style.pointSize) && style.pointSize > 0);
        textBytes += static_cast<std::size_t>(text.GetLength());
    }
    void SetBlock(const CBlockFormat& block) override
    {
        Require(block.indent >= 0 && block.indent <= 2.5 * 10 * kMaxHtmlDepth);
        Require(std::isfinite(block.spaceBefore) && block.spaceBefore >= 0);
    }
    void AddRule(const CTextStyle& style) override { Require(std::isfinite(style.pointSize)); }
    void AddAnchor(const CString& name) override { Require(!name.IsEmpty()); }

    std::size_t textBytes = 0;

private:
    TextEncoding encoding_;
    bool validInput_;
};

// Rules are the runs without text; lines are numbered without gaps and, aligned left, start on
// the left half of the view (but for tables' rows); the links are the runs that carry a target;
// anchors lead into the document.
void CheckLayout(const CMarkupLayout& layout, int width, int docHeight)
{
    int line = 0;
    int linkIndex = 0;
    const int half = 5 + std::max(0, (width - 10) / 2);
    for (int i = 0; i < layout.runs.GetSize(); ++i) {
        const auto* run = static_cast<const CTextRun*>(layout.runs[i]);
        Require(run->text.IsEmpty() == (run->rule != 0));
        Require(run->lineIndex == line || run->lineIndex == line + 1);
        // A table's row may start in a later column, where its first cells are empty.
        if ((i == 0 || run->lineIndex != line) && run->alignment == 0 && !run->placed)
            Require(run->rect.left <= half);
        line = run->lineIndex;
        if (!run->linkTarget.IsEmpty()) {
            Require(linkIndex < layout.links.GetSize() && layout.links[linkIndex] == run);
            ++linkIndex;
        }
    }
    Require(linkIndex == layout.links.GetSize());
    for (const LayoutAnchor& anchor : layout.anchors)
        Require(anchor.top >= 0 && anchor.top <= std::max(docHeight, 5) + 1);
}

FontEngine& Fonts()
{
    static FontEngine fonts;
    return fonts;
}

}  // namespace

// fontconfig loses a block of its configuration's XML when the configuration is loaded, once for
// the process: loaded here, before any input, with the leak checker looking away.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    __lsan_disable();
    Fonts().Realize(FontRequest{}, TextEncoding::Windows1252);
    __lsan_enable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    const TextEncoding encoding = data[0] & 1 ? TextEncoding::Utf8 : TextEncoding::Windows1252;
    const int width = -20 + (data[1] << 8 | data[2]) % 2000;
    const std::size_t length = std::min(size - 3, kMaxHtml);
    const CString html(reinterpret_cast<const char*>(data + 3), static_cast<int>(length));

    CheckingSink sink(encoding, IsValidUtf8(html, length));
    ReadHtml(html, encoding, CTextStyle(), sink, 0);
    Require(sink.textBytes <= kMaxGrowth * length + 64);
    HtmlTitle(html, encoding);

    ImageDevice image(Fonts(), std::clamp(width, 1, kImageSide), std::min(kViewHeight, kImageSide), 96);
    Require(image.Error().empty());
    CDC dc;
    dc.Attach(image.CreateDC());
    CMarkupLayout layout;
    const int docHeight = LayOutAsView(&dc, html, encoding, width, kViewHeight, layout, MarkupFormat::Html);
    CheckLayout(layout, width, docHeight);
    HoverAsView(layout, POINT{10, 10});
    PaintAsView(&dc, layout, width, kViewHeight, docHeight);
    return 0;
}
