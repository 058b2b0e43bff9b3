// Layout, hover and painting on an image, as the view does them, for any markup, view size and
// resolution, in Windows-1252 or in UTF-8, or the runs of UTF-8 text checked against the pieces
// they come from: one of the three a run, so that a run lays the markup out once. The first byte
// chooses which, the next ones the view; the rest is the markup.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <sanitizer/lsan_interface.h>

#include "layout/BreakLines.h"
#include "markup/SplitMarkup.h"
#include "model/CTextRun.h"
#include "model/DeleteRuns.h"
#include "platform/base/TextEncoding.h"
#include "platform/device/FontEngine.h"
#include "platform/device/ImageDevice.h"
#include "platform/text/LineBreakFinder.h"
#include "platform/gdi/CDC.h"
#include "tools/RenderDocument.h"

namespace {

// Keeps a run short whatever the lines look like.
constexpr std::size_t kMaxMarkup = 64 * 1024;
// The painted image: painting clips to it, and the layout still uses the full view size. Small,
// so that a run does not spend its time clearing and faulting in pixels.
constexpr int kMaxImageSide = 64;

struct ViewChoice {
    int width;
    int height;
    int dpi;
    POINT hover;
};

class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint32_t Take(int bytes)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value = value << 8 | (pos_ < size_ ? data_[pos_++] : 0u);
        return value;
    }
    const char* Rest() const { return reinterpret_cast<const char*>(data_ + pos_); }
    std::size_t RestSize() const { return size_ - pos_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

int InRange(std::uint32_t value, int low, int high)
{
    return low + static_cast<int>(value % static_cast<std::uint32_t>(high - low + 1));
}

ViewChoice ChooseView(ByteReader& bytes)
{
    ViewChoice view{};
    view.width = InRange(bytes.Take(3), -100, 100000);
    view.height = InRange(bytes.Take(2), -100, 20000);
    view.dpi = InRange(bytes.Take(2), 1, 10000);
    view.hover.x = InRange(bytes.Take(2), -10, 1000);
    view.hover.y = InRange(bytes.Take(2), -10, 1000);
    return view;
}

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// Runs keep reading order on lines numbered without gaps, and the links are the runs that carry
// a target.
void CheckRuns(const CMarkupLayout& layout)
{
    int line = 0;
    int linkIndex = 0;
    for (int i = 0; i < layout.runs.GetSize(); ++i) {
        const auto* run = static_cast<const CTextRun*>(layout.runs[i]);
        Require(!run->text.IsEmpty());
        Require(run->lineIndex == line || run->lineIndex == line + 1);
        line = run->lineIndex;
        if (!run->linkTarget.IsEmpty()) {
            Require(linkIndex < layout.links.GetSize() && layout.links[linkIndex] == run);
            ++linkIndex;
        }
    }
    Require(linkIndex == layout.links.GetSize());
}

// Hovering makes the link run under the point the one hot run, or none when there is none.
void CheckHover(const CMarkupLayout& layout, POINT point)
{
    CTextRun* hit = nullptr;
    const bool onLink = layout.HitTest(point, &hit);
    int hot = 0;
    for (int i = 0; i < layout.runs.GetSize(); ++i) {
        const auto* run = static_cast<const CTextRun*>(layout.runs[i]);
        if (run->hot) {
            Require(onLink && run == hit);
            ++hot;
        }
    }
    Require(hot == (onLink ? 1 : 0));
}

// In UTF-8 every character of a piece's text is in exactly one of its runs, in reading order,
// but for the blanks dropped where a line wraps or breaks (a soft hyphen ending a line shows as
// a hyphen), and no run starts or ends inside a grapheme cluster. Pieces are told apart by
// colour.
void CheckUnicodeRuns(CDC* dc, const CString& markup, int width)
{
    CObArray pieces;
    CObArray runs;
    SplitMarkup(markup, CTextStyle(), pieces, 0);
    std::vector<CString> texts;
    for (int i = 0; i < pieces.GetSize(); ++i) {
        auto* piece = static_cast<CTextRun*>(pieces[i]);
        texts.push_back(piece->text);
        piece->style.Edit().color = static_cast<COLORREF>(i + 1);
    }
    BreakLines(dc, pieces, runs, RECT{5, 5, width - 5, 0}, nullptr);
    std::vector<int> cursors(texts.size(), 0);
    LineBreakFinder clusters;
    size_t shown = texts.size();
    for (int i = 0; i < runs.GetSize(); ++i) {
        const auto* run = static_cast<const CTextRun*>(runs[i]);
        // Blank runs of empty lines belong to no piece.
        if (run->style->color == 0)
            continue;
        const auto index = static_cast<size_t>(run->style->color - 1);
        const CString& text = texts[index];
        if (index != shown) {
            clusters.SetText(text, text.GetLength());
            shown = index;
        }
        int& at = cursors[index];
        const CString& runText = run->text;
        const int length = runText.GetLength();
        // The run's text stands at pos as it is, or ending in the hyphen a soft hyphen shows as.
        const auto hyphenAt = [&](int pos) {
            return length > 0 && runText[length - 1] == '-' && text.Mid(pos + length - 1, 2) == "\xC2\xAD" &&
                   text.Mid(pos, length - 1) == runText.Left(length - 1);
        };
        const auto standsAt = [&](int pos) { return text.Mid(pos, length) == runText || hyphenAt(pos); };
        // The line breaks the pieces were cut at, then the blanks a wrap dropped.
        while (at < text.GetLength() &&
               (text.Mid(at, 2) == "\r\n" || (IsTrimSpace(text[at]) && !standsAt(at))))
            at += text.Mid(at, 2) == "\r\n" ? 2 : 1;
        Require(standsAt(at));
        const int taken = text.Mid(at, length) == runText ? length : length + 1;
        const auto boundary = [&](int pos) { return pos == 0 || clusters.LastClusterBoundary(0, pos) == pos; };
        Require(boundary(at) && boundary(at + taken));
        at += taken;
    }
    for (size_t i = 0; i < texts.size(); ++i)
        for (int at = cursors[i]; at < texts[i].GetLength(); ++at)
            Require(IsTrimSpace(texts[i][at]));
    DeleteRuns(&pieces);
    DeleteRuns(&runs);
}

void LayOutHoverAndPaint(CDC* dc, const CString& markup, TextEncoding encoding, const ViewChoice& view)
{
    CMarkupLayout layout;
    const int docHeight = LayOutAsView(dc, markup, encoding, view.width, view.height, layout);
    CheckRuns(layout);
    HoverAsView(layout, view.hover);
    CheckHover(layout, view.hover);
    PaintAsView(dc, layout, view.width, view.height, docHeight);
}

}  // namespace

// Made once for every input: the faces it finds and the glyphs it measures are kept for the next.
FontEngine& Fonts()
{
    static FontEngine fonts;
    return fonts;
}

// fontconfig loses a block of its configuration's XML when the configuration is loaded, once for
// the process: loaded here, before any input, with the leak checker looking away.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    __lsan_disable();
    Fonts().Realize(FontRequest{}, TextEncoding::Windows1252);
    __lsan_enable();
    return 0;
}

enum class Check { Windows1252View, Utf8View, Utf8Runs };

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FontEngine& fonts = Fonts();
    ByteReader bytes(data, size);
    const auto check = static_cast<Check>(bytes.Take(1) % 3);
    const ViewChoice view = ChooseView(bytes);
    const CString markup(bytes.Rest(), static_cast<int>(std::min(bytes.RestSize(), kMaxMarkup)));

    ImageDevice image(fonts, std::min(view.width, kMaxImageSide), std::min(view.height, kMaxImageSide), view.dpi);
    Require(image.Error().empty());
    CDC dc;
    dc.Attach(image.CreateDC());
    switch (check) {
    case Check::Windows1252View:
        LayOutHoverAndPaint(&dc, markup, TextEncoding::Windows1252, view);
        break;
    case Check::Utf8View:
        LayOutHoverAndPaint(&dc, markup, TextEncoding::Utf8, view);
        break;
    case Check::Utf8Runs:
        dc.SetTextEncoding(TextEncoding::Utf8);
        CheckUnicodeRuns(&dc, markup, view.width);
        break;
    }
    return 0;
}
