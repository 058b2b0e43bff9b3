// Layout, hover and painting on an image, as the view does them, for any markup, view size and
// resolution. The first bytes choose the view; the rest is the markup.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "model/CTextRun.h"
#include "platform/device/FontEngine.h"
#include "platform/device/ImageDevice.h"
#include "platform/gdi/CDC.h"
#include "tools/RenderDocument.h"

namespace {

// Keeps a run short whatever the lines look like.
constexpr std::size_t kMaxMarkup = 64 * 1024;
// The painted image; the layout still uses the full view size.
constexpr int kMaxImageSide = 512;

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FontEngine fonts;
    ByteReader bytes(data, size);
    const ViewChoice view = ChooseView(bytes);
    const CString markup(bytes.Rest(), static_cast<int>(std::min(bytes.RestSize(), kMaxMarkup)));

    ImageDevice image(fonts, std::min(view.width, kMaxImageSide), std::min(view.height, kMaxImageSide), view.dpi);
    Require(image.Error().empty());
    CDC dc;
    dc.Attach(image.CreateDC());
    CMarkupLayout layout;
    const int docHeight = LayOutAsView(&dc, markup, view.width, view.height, layout);
    CheckRuns(layout);
    HoverAsView(layout, view.hover);
    CheckHover(layout, view.hover);
    PaintAsView(&dc, layout, view.width, view.height, docHeight);
    return 0;
}
