#include "orvanto/Document.h"

#include <algorithm>
#include <stdexcept>

#include "api/ConvertRun.h"
#include "layout/CMarkupLayout.h"
#include "model/CTextRun.h"
#include "platform/base/MarkupLimit.h"
#include "platform/base/Rect.h"
#include "platform/base/TextEncoding.h"
#include "platform/device/CairoBackend.h"
#include "platform/device/FontEngine.h"
#include "platform/device/ImageDevice.h"
#include "platform/gdi/CDC.h"
#include "layout/FindVisibleRuns.h"
#include "platform/base/Utf8.h"
#include "view/DocumentText.h"
#include "view/TextRanges.h"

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

// The document text and where its runs, bytes and characters stand, for ranges in characters.
struct TextIndex {
    CString text;
    std::vector<int> runStarts;
    // The character at each byte position, the end included, and the byte of each character.
    std::vector<int> characterAt;
    std::vector<int> byteAt;
    std::string utf8;
    std::u32string characters;

    TextIndex(const CMarkupLayout& layout) : text(DocumentText(layout, nullptr)), runStarts(RunTextStarts(layout))
    {
        utf8 = ToUtf8(layout.encoding, std::string(static_cast<LPCSTR>(text), static_cast<size_t>(text.GetLength())),
                      characterAt);
        characters = DecodeUtf8(utf8);
        byteAt.assign(characters.size() + 1, text.GetLength());
        for (int b = text.GetLength(); b >= 0; --b)
            byteAt[static_cast<size_t>(characterAt[static_cast<size_t>(b)])] = b;
    }
    int Length() const { return static_cast<int>(characters.size()); }
    int Byte(int character) const { return byteAt[static_cast<size_t>(std::clamp(character, 0, Length()))]; }
    int Character(int byte) const
    {
        return characterAt[static_cast<size_t>(std::clamp(byte, 0, text.GetLength()))];
    }
    TextRange Characters(TextSpan span) const { return TextRange{Character(span.start), Character(span.end)}; }
    TextSpan Bytes(TextRange range) const { return TextSpan{Byte(range.start), Byte(range.end)}; }
};

}  // namespace

// The fonts are the document's own: font engines keep caches that are not shared across threads.
struct Document::Impl {
    FontEngine fonts;
    CMarkupLayout layout;
    std::string markup;
    Encoding encoding = Encoding::Utf8;
    Format format = Format::Markup;
    int dpi = 96;
    int height = 0;
    int lineHeight = 0;
    // The links of the layout, found when first asked for; focused indexes them, -1 for none.
    std::optional<std::vector<DocumentLink>> links;
    int focused = -1;
    // Built when a range is first asked about after a layout.
    std::optional<TextIndex> index;
    TextRange selection;
    Color selectionColor = kDefaultSelectionColor;

    const TextIndex& Index()
    {
        if (!index)
            index.emplace(layout);
        return *index;
    }
    // Fills the selection's rectangles within clip.
    void PaintSelection(CDC* dc, const Rect& clip)
    {
        if (selection.start == selection.end)
            return;
        const TextIndex& text = Index();
        // Only the selection's part within the clip's runs, so that a paint costs what it shows.
        const RunSpan visible = FindVisibleRuns(layout.runs, clip.top, clip.bottom);
        if (visible.first >= visible.end)
            return;
        const auto& last = *static_cast<const CTextRun*>(layout.runs.GetAt(visible.end - 1));
        const int shownStart = text.runStarts[static_cast<size_t>(visible.first)];
        const int shownEnd = text.runStarts[static_cast<size_t>(visible.end - 1)] + last.text.GetLength();
        TextSpan span = text.Bytes(selection);
        if (span.start > span.end)
            std::swap(span.start, span.end);
        span = TextSpan{std::max(span.start, shownStart), std::min(span.end, shownEnd)};
        for (const RECT& rect : TextSpanRects(dc, layout, text.runStarts, span))
            dc->FillSolidRect(&rect, ConvertColor(selectionColor));
    }

    // Measures as the layout did.
    template <typename Measure>
    auto Measuring(Measure measure)
    {
        ImageDevice device(fonts, 0, 0, dpi);
        CDC dc;
        dc.Attach(device.CreateDC());
        return measure(&dc);
    }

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

static_assert(Document::kMaxMarkupBytes == ::kMaxMarkupBytes, "the library takes what the programs read");

Document::Document() : impl_(std::make_unique<Impl>()) {}

Document::~Document() = default;

void Document::SetMarkup(std::string_view markup, Encoding encoding)
{
    SetMarkup(markup, encoding, Format::Markup);
}

void Document::SetMarkup(std::string_view markup, Encoding encoding, Format format)
{
    if (ExceedsMarkupLimit(static_cast<long long>(std::min<size_t>(markup.size(), ::kMaxMarkupBytes + 1))))
        throw std::length_error(std::string("orvanto::Document::SetMarkup: markup ") + kMarkupTooLarge);
    impl_->markup.assign(markup.data(), markup.size());
    impl_->encoding = encoding;
    impl_->format = format;
}

const std::string& Document::Markup() const
{
    return impl_->markup;
}

Encoding Document::MarkupEncoding() const
{
    return impl_->encoding;
}

Format Document::MarkupFormat() const
{
    return impl_->format;
}

std::optional<int> Document::AnchorTop(std::string_view name) const
{
    int top = 0;
    if (!impl_->layout.FindAnchor(CString(name.data(), static_cast<int>(name.size())), &top))
        return std::nullopt;
    return top;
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
    impl_->height = impl_->layout.Layout(&dc, markup, baseStyle, layoutRect, 0, TextEncodingOf(impl_->encoding),
                                         impl_->format == Format::Html ? ::MarkupFormat::Html : ::MarkupFormat::Markup);
    impl_->lineHeight = TextHeight(&dc, baseStyle);
    impl_->dpi = dpi;
    impl_->links.reset();
    impl_->reading.reset();
    for (auto& starts : impl_->starts)
        starts.reset();
    impl_->focused = -1;
    impl_->index.reset();
    impl_->selection = TextRange{};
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
        impl_->PaintSelection(&dc, clip);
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

int Document::TextOffsetAt(Point point) const
{
    const TextIndex& index = impl_->Index();
    const int byte = impl_->Measuring([&](CDC* dc) {
        return TextPositionAt(dc, impl_->layout, index.runStarts, POINT{point.x, point.y});
    });
    return index.Character(byte);
}

TextRange Document::WordAt(int offset) const
{
    const TextIndex& index = impl_->Index();
    return index.Characters(::WordAt(impl_->layout.encoding, index.text, index.Byte(offset)));
}

TextRange Document::LineAt(int offset) const
{
    const TextIndex& index = impl_->Index();
    return index.Characters(::LineAt(index.text, index.Byte(offset)));
}

std::string Document::TextIn(TextRange range) const
{
    const TextIndex& index = impl_->Index();
    const int start = std::clamp(std::min(range.start, range.end), 0, index.Length());
    const int end = std::clamp(std::max(range.start, range.end), 0, index.Length());
    std::string text;
    // The UTF-8 of characters [start, end): ToUtf8 gave each character its own bytes.
    size_t at = 0;
    for (int c = 0; c < end && at < index.utf8.size(); ++c) {
        const Utf8Char each = DecodeUtf8Char(index.utf8.data() + at, index.utf8.size() - at);
        if (c >= start)
            text.append(index.utf8, at, static_cast<size_t>(each.length));
        at += static_cast<size_t>(each.length);
    }
    return text;
}

std::vector<Rect> Document::RangeRects(TextRange range) const
{
    const TextIndex& index = impl_->Index();
    const std::vector<RECT> rects = impl_->Measuring(
        [&](CDC* dc) { return TextSpanRects(dc, impl_->layout, index.runStarts, index.Bytes(range)); });
    std::vector<Rect> converted;
    for (const RECT& rect : rects)
        converted.push_back(ConvertRect(rect));
    return converted;
}

std::optional<Rect> Document::SetSelection(TextRange range)
{
    const int length = impl_->Index().Length();
    range = TextRange{std::clamp(range.start, 0, length), std::clamp(range.end, 0, length)};
    const TextRange old = impl_->selection;
    if (range == old)
        return std::nullopt;
    impl_->selection = range;
    std::vector<RECT> changed;
    for (const TextRange& each : {old, range}) {
        for (const Rect& rect : RangeRects(each))
            changed.push_back(RECT{rect.left, rect.top, rect.right, rect.bottom});
    }
    if (changed.empty())
        return std::nullopt;
    return Bounds(changed);
}

TextRange Document::Selection() const
{
    return impl_->selection;
}

void Document::SetSelectionColor(Color color)
{
    impl_->selectionColor = color;
}

std::optional<TextRange> Document::Find(std::string_view text, int from, Direction direction) const
{
    const TextIndex& index = impl_->Index();
    const std::u32string needle = DecodeUtf8(ValidUtf8(std::string(text)));
    const std::optional<TextSpan> found = FindFolded(index.characters, needle, from, direction == Direction::Forward);
    if (!found)
        return std::nullopt;
    return TextRange{found->start, found->end};
}

std::vector<TextRange> Document::FindAll(std::string_view text) const
{
    const TextIndex& index = impl_->Index();
    const std::u32string needle = DecodeUtf8(ValidUtf8(std::string(text)));
    std::vector<TextRange> matches;
    for (const TextSpan& match : FindAllFolded(index.characters, needle))
        matches.push_back(TextRange{match.start, match.end});
    return matches;
}

}  // namespace orvanto
