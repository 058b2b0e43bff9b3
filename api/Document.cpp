#include "orvanto/Document.h"

#include <limits>
#include <stdexcept>

#include "api/ConvertRun.h"
#include "layout/CMarkupLayout.h"
#include "model/CTextRun.h"
#include "platform/base/TextEncoding.h"
#include "platform/base/Rect.h"
#include "platform/device/CairoBackend.h"
#include "platform/device/FontEngine.h"
#include "platform/device/ImageDevice.h"
#include "platform/gdi/CDC.h"
#include "view/DocumentText.h"

namespace orvanto {

namespace {

TextEncoding TextEncodingOf(Encoding encoding)
{
    return encoding == Encoding::Utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

// Lights a link's runs for one paint as the hot run is lit, and gives them their flags back.
class LitLink {
public:
    LitLink(const CMarkupLayout& layout, const DocumentLink* link)
    {
        for (int i = 0; link && i < link->linkCount; ++i) {
            auto* run = static_cast<CTextRun*>(layout.links.GetAt(link->firstLink + i));
            runs_.push_back(Lit{run, run->hot});
            run->hot = 1;
        }
    }
    ~LitLink()
    {
        for (const Lit& lit : runs_)
            lit.run->hot = lit.hot;
    }
    LitLink(const LitLink&) = delete;
    LitLink& operator=(const LitLink&) = delete;

private:
    struct Lit {
        CTextRun* run;
        BYTE hot;
    };
    std::vector<Lit> runs_;
};

Rect Bounds(const std::vector<RECT>& rects)
{
    RECT bounds{0, 0, 0, 0};
    for (const RECT& rect : rects)
        UnionRect(&bounds, &bounds, &rect);
    return ConvertRect(bounds);
}

}  // namespace

// The fonts are the document's own: font engines keep caches that are not shared across threads.
struct Document::Impl {
    FontEngine fonts;
    CMarkupLayout layout;
    std::string markup;
    Encoding encoding = Encoding::Utf8;
    int dpi = 96;
    int height = 0;
    int lineHeight = 0;
    // The links of the layout, found when first asked for; focused indexes them, -1 for none.
    std::optional<std::vector<DocumentLink>> links;
    int focused = -1;
    // The text as shown and its units, read when first asked for.
    std::optional<DocumentReading> reading;
    std::optional<std::vector<int>> starts[3];

    const DocumentReading& Reading()
    {
        if (!reading)
            reading = ReadDocument(layout);
        return *reading;
    }

    std::optional<Rect> MakeHot(CTextRun* run)
    {
        RECT changed{0, 0, 0, 0};
        if (!layout.SetHotLink(run, &changed))
            return std::nullopt;
        return ConvertRect(changed);
    }

    const std::vector<DocumentLink>& Links()
    {
        if (!links)
            links = DocumentLinks(layout);
        return *links;
    }
};

Document::Document() : impl_(std::make_unique<Impl>()) {}

Document::~Document() = default;

void Document::SetMarkup(std::string_view markup, Encoding encoding)
{
    // The engine counts bytes in an int.
    if (markup.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        throw std::length_error("orvanto::Document::SetMarkup: markup of 2 GiB or more");
    impl_->markup.assign(markup.data(), markup.size());
    impl_->encoding = encoding;
}

const std::string& Document::Markup() const
{
    return impl_->markup;
}

Encoding Document::MarkupEncoding() const
{
    return impl_->encoding;
}

int Document::Layout(int width, int height, int dpi)
{
    if (width < 0 || height < 0)
        throw std::invalid_argument("orvanto::Document::Layout: negative width or height");
    if (dpi < 1)
        throw std::invalid_argument("orvanto::Document::Layout: dpi below 1");
    // Measuring needs no pixels: an image of no size measures as a window does.
    ImageDevice measuring(impl_->fonts, 0, 0, dpi);
    CDC dc;
    dc.Attach(measuring.CreateDC());
    RECT layoutRect{0, 0, width, height};
    InflateRect(&layoutRect, -kMargin, -kMargin);
    const CString markup(impl_->markup.data(), static_cast<int>(impl_->markup.size()));
    const CTextStyle baseStyle;
    impl_->height = impl_->layout.Layout(&dc, markup, baseStyle, layoutRect, 0, TextEncodingOf(impl_->encoding));
    impl_->lineHeight = TextHeight(&dc, baseStyle);
    impl_->dpi = dpi;
    impl_->links.reset();
    impl_->reading.reset();
    for (auto& starts : impl_->starts)
        starts.reset();
    impl_->focused = -1;
    return impl_->height;
}

int Document::Height() const
{
    return impl_->height;
}

void Document::Paint(cairo_t* cr, const Rect& clip, Color hotColor) const
{
    if (cr == nullptr)
        throw std::invalid_argument("orvanto::Document::Paint: null cairo context");
    cairo_save(cr);
    cairo_rectangle(cr, clip.left, clip.top, static_cast<double>(clip.right) - clip.left,
                    static_cast<double>(clip.bottom) - clip.top);
    cairo_clip(cr);
    {
        CairoBackend backend(cr, impl_->fonts, impl_->dpi);
        const LitLink focused(impl_->layout, impl_->focused >= 0 ? &impl_->Links()[impl_->focused] : nullptr);
        CDC dc;
        dc.Attach(CreateDeviceContext(backend));
        impl_->layout.Draw(&dc, ConvertColor(hotColor), 1);
    }
    cairo_restore(cr);
}

std::optional<std::string> Document::LinkAt(Point point) const
{
    CTextRun* hit = nullptr;
    if (!impl_->layout.HitTest(POINT{point.x, point.y}, &hit))
        return std::nullopt;
    return std::string(static_cast<LPCSTR>(hit->linkTarget), static_cast<size_t>(hit->linkTarget.GetLength()));
}

std::optional<Rect> Document::SetHotLinkAt(Point point)
{
    CTextRun* hit = nullptr;
    return impl_->MakeHot(impl_->layout.HitTest(POINT{point.x, point.y}, &hit) ? hit : nullptr);
}

std::optional<Rect> Document::ClearHotLink()
{
    return impl_->MakeHot(nullptr);
}

std::vector<Run> Document::Runs() const
{
    std::vector<Run> runs;
    runs.reserve(static_cast<size_t>(impl_->layout.runs.GetSize()));
    for (int i = 0; i < impl_->layout.runs.GetSize(); ++i)
        runs.push_back(ConvertRun(*static_cast<const CTextRun*>(impl_->layout.runs[i])));
    return runs;
}

std::string Document::Text() const
{
    return impl_->Reading().text;
}

std::vector<Link> Document::Links() const
{
    const DocumentReading& reading = impl_->Reading();
    std::vector<Link> links;
    for (const DocumentLink& each : reading.links) {
        const auto* run = static_cast<const CTextRun*>(impl_->layout.links.GetAt(each.firstLink));
        Link link;
        link.target.assign(static_cast<LPCSTR>(run->linkTarget), static_cast<size_t>(run->linkTarget.GetLength()));
        link.start = each.start;
        link.end = each.end;
        for (const RECT& line : LinkLineRects(impl_->layout, each))
            link.lines.push_back(ConvertRect(line));
        links.push_back(std::move(link));
    }
    return links;
}

std::vector<TextRun> Document::TextRuns() const
{
    std::vector<TextRun> runs;
    for (const ShownRun& shown : impl_->Reading().runs)
        runs.push_back(TextRun{shown.run, shown.start, shown.end});
    return runs;
}

std::vector<int> Document::TextStarts(TextUnit unit) const
{
    const auto index = static_cast<size_t>(unit);
    std::optional<std::vector<int>>& starts = impl_->starts[index];
    if (!starts) {
        const DocumentReading& reading = impl_->Reading();
        if (unit == TextUnit::Word)
            starts = WordStarts(reading, impl_->layout.encoding);
        else if (unit == TextUnit::Sentence)
            starts = SentenceStarts(reading);
        else
            starts = reading.lineStarts;
    }
    return *starts;
}

std::vector<int> Document::CharacterEdges(int run) const
{
    if (run < 0 || run >= impl_->layout.runs.GetSize())
        throw std::invalid_argument("orvanto::Document::CharacterEdges: no such run");
    ImageDevice measuring(impl_->fonts, 0, 0, impl_->dpi);
    CDC dc;
    dc.Attach(measuring.CreateDC());
    return ::CharacterEdges(&dc, *static_cast<const CTextRun*>(impl_->layout.runs[run]), impl_->layout.encoding);
}

Run Document::BaseStyle()
{
    CTextRun run;
    run.style = CTextStyle();
    return ConvertRun(run);
}

int Document::LineHeight() const
{
    return impl_->lineHeight;
}

std::optional<Rect> Document::FocusLink(int index)
{
    const std::vector<DocumentLink>& links = impl_->Links();
    if (index < -1 || index >= static_cast<int>(links.size()))
        throw std::invalid_argument("orvanto::Document::FocusLink: no such link");
    if (index == impl_->focused)
        return std::nullopt;
    std::vector<RECT> changed;
    for (int link : {impl_->focused, index}) {
        if (link >= 0) {
            const std::vector<RECT> lines = LinkLineRects(impl_->layout, links[static_cast<size_t>(link)]);
            changed.insert(changed.end(), lines.begin(), lines.end());
        }
    }
    impl_->focused = index;
    return Bounds(changed);
}

int Document::FocusedLink() const
{
    return impl_->focused;
}

}  // namespace orvanto
