// Generated documents of 16 KiB to 4 MiB (16 MiB for layout and painting) in a view 800 pixels wide on the image device: laying
// out, a full paint, the repaint of one hovered link, and laying out and painting the same text
// with Pango in one PangoLayout, so that every size shows our time, Pango's and their ratio.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include <cairo.h>
#include <pango/pangocairo.h>

#include "bench/GenerateMarkup.h"
#include "bench/PangoMarkup.h"
#include "markup/SplitMarkup.h"
#include "layout/CMarkupLayout.h"
#include "model/CTextRun.h"
#include "model/DeleteRuns.h"
#include "platform/base/Cp1252.h"
#include "platform/device/CairoBackend.h"
#include "platform/device/FontEngine.h"
#include "platform/gdi/CDC.h"

namespace {

// A client area of 810 x 610 pixels: the layout rectangle is 800 pixels wide.
constexpr int kViewWidth = 810;
constexpr int kViewHeight = 610;
constexpr RECT kLayoutRect{5, 5, kViewWidth - 5, kViewHeight - 5};
constexpr COLORREF kHotColor = RGB(255, 0, 0);
constexpr COLORREF kBackground = RGB(255, 255, 255);

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The view's window as an image: a cairo image surface behind the device backend, with the
// clip that a paint's invalid area gives.
class ViewImage {
public:
    explicit ViewImage(FontEngine& fonts)
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kViewWidth, kViewHeight)),
          cr_(cairo_create(surface_)), backend_(cr_, fonts, 96)
    {
        dc.Attach(CreateDeviceContext(backend_));
    }
    ~ViewImage()
    {
        dc.Detach();
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    ViewImage(const ViewImage&) = delete;
    ViewImage& operator=(const ViewImage&) = delete;

    // Paints as the view does: the background of the invalid area, then every run.
    void Paint(CMarkupLayout& layout, const RECT& invalid)
    {
        cairo_save(cr_);
        cairo_rectangle(cr_, invalid.left, invalid.top, invalid.right - invalid.left, invalid.bottom - invalid.top);
        cairo_clip(cr_);
        const RECT document{0, scrollY_, kViewWidth, scrollY_ + kViewHeight};
        dc.FillSolidRect(&document, kBackground);
        layout.Draw(&dc, kHotColor, 1);
        cairo_restore(cr_);
    }
    void ScrollTo(int y)
    {
        scrollY_ = y;
        dc.SetViewportOrg(0, -y);
    }
    cairo_t* Cairo() const { return cr_; }

    CDC dc;

private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
    CairoBackend backend_;
    int scrollY_ = 0;
};

constexpr RECT kWholeView{0, 0, kViewWidth, kViewHeight};

struct Document {
    explicit Document(std::int64_t bytes) : markup(GenerateMarkup(static_cast<std::size_t>(bytes))) {}
    CString markup;
};

// Parses, lays out and paints the Pango markup in one layout as wide as ours; returns seconds.
double LayOutAndPaintWithPango(const std::string& markup, const std::string& baseFont, cairo_t* cr)
{
    const Clock::time_point start = Clock::now();
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string(baseFont.c_str());
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_width(layout, (kLayoutRect.right - kLayoutRect.left) * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    pango_layout_set_markup(layout, markup.data(), static_cast<int>(markup.size()));
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    cairo_move_to(cr, kLayoutRect.left, kLayoutRect.top);
    pango_cairo_show_layout(cr, layout);
    cairo_surface_flush(cairo_get_target(cr));
    g_object_unref(layout);
    benchmark::DoNotOptimize(height);
    return SecondsSince(start);
}

void BM_Layout(benchmark::State& state)
{
    const Document document(state.range(0));
    FontEngine fonts;
    ViewImage image(fonts);
    CMarkupLayout layout;
    for (auto _ : state)
        benchmark::DoNotOptimize(layout.Layout(&image.dc, document.markup, CTextStyle(), kLayoutRect, 0));
    state.SetBytesProcessed(state.iterations() * document.markup.GetLength());
    state.counters["runs"] = layout.runs.GetSize();
    state.counters["ns_per_byte"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * document.markup.GetLength(),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Every run goes through the painter; the device draws those in the view.
void BM_FullPaint(benchmark::State& state)
{
    const Document document(state.range(0));
    FontEngine fonts;
    ViewImage image(fonts);
    CMarkupLayout layout;
    layout.Layout(&image.dc, document.markup, CTextStyle(), kLayoutRect, 0);
    for (auto _ : state)
        image.Paint(layout, kWholeView);
    state.counters["runs"] = layout.runs.GetSize();
}

// The link in the middle of the document turns hot: the view invalidates its rectangle only.
void BM_HoverRepaint(benchmark::State& state)
{
    const Document document(state.range(0));
    FontEngine fonts;
    ViewImage image(fonts);
    CMarkupLayout layout;
    layout.Layout(&image.dc, document.markup, CTextStyle(), kLayoutRect, 0);
    if (layout.links.GetSize() == 0) {
        state.SkipWithError("the document has no link");
        return;
    }
    auto* link = static_cast<CTextRun*>(layout.links[layout.links.GetSize() / 2]);
    link->hot = 1;
    const int scrollY = std::max(0, static_cast<int>(link->rect.top) - kViewHeight / 2);
    image.ScrollTo(scrollY);
    const RECT invalid{link->rect.left, link->rect.top - scrollY, link->rect.right, link->rect.bottom - scrollY};
    for (auto _ : state)
        image.Paint(layout, invalid);
    state.counters["runs"] = layout.runs.GetSize();
}

// A tick of the view's hover timer with the pointer on the link in the middle of the document
// and then beside it: a hit test and the hot link set, twice. Its cost stays that of the lines
// near the pointer, whatever the document's size.
void BM_HoverTick(benchmark::State& state)
{
    const Document document(state.range(0));
    FontEngine fonts;
    ViewImage image(fonts);
    CMarkupLayout layout;
    layout.Layout(&image.dc, document.markup, CTextStyle(), kLayoutRect, 0);
    if (layout.links.GetSize() == 0) {
        state.SkipWithError("the document has no link");
        return;
    }
    const RECT& rect = static_cast<CTextRun*>(layout.links[layout.links.GetSize() / 2])->rect;
    const POINT on{rect.left, rect.top};
    const POINT off{rect.left, rect.top - 1};
    for (auto _ : state) {
        for (const POINT& point : {on, off}) {
            CTextRun* hit = nullptr;
            const bool found = layout.HitTest(point, &hit);
            RECT changed{0, 0, 0, 0};
            benchmark::DoNotOptimize(layout.SetHotLink(found ? hit : nullptr, &changed));
        }
    }
    state.counters["links"] = layout.links.GetSize();
}

// Ours (reading, layout and a full paint) against Pango's (parsing its markup, laying out and
// painting) on the same view, one after the other in every iteration.
void BM_LayoutAndPaintVersusPango(benchmark::State& state)
{
    const Document document(state.range(0));
    FontEngine fonts;
    const std::string pangoMarkup = PangoMarkupFor(document.markup, fonts);
    const std::string baseFont = PangoBaseFont(fonts);
    ViewImage image(fonts);
    // Both start with their fonts found and loaded.
    const Document warmUp(16 << 10);
    {
        CMarkupLayout layout;
        layout.Layout(&image.dc, warmUp.markup, CTextStyle(), kLayoutRect, 0);
        image.Paint(layout, kWholeView);
        LayOutAndPaintWithPango(PangoMarkupFor(warmUp.markup, fonts), baseFont, image.Cairo());
    }
    double ours = 0;
    double pango = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        CMarkupLayout layout;
        layout.Layout(&image.dc, document.markup, CTextStyle(), kLayoutRect, 0);
        image.Paint(layout, kWholeView);
        const double seconds = SecondsSince(start);
        ours += seconds;
        state.SetIterationTime(seconds);
        pango += LayOutAndPaintWithPango(pangoMarkup, baseFont, image.Cairo());
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = ours / iterations * 1e3;
    state.counters["pango_ms"] = pango / iterations * 1e3;
    state.counters["pango_over_ours"] = ours > 0 ? pango / ours : 0;
}

void Sizes(benchmark::internal::Benchmark* b)
{
    for (const std::int64_t bytes : {16 << 10, 64 << 10, 256 << 10, 1 << 20, 4 << 20})
        b->Arg(bytes);
    b->Unit(benchmark::kMillisecond);
}

// Painting only what the view shows costs the same at any size; 16 MiB shows it.
void SizesTo16MiB(benchmark::internal::Benchmark* b)
{
    Sizes(b);
    b->Arg(16 << 20);
}

}  // namespace

BENCHMARK(BM_Layout)->Apply(SizesTo16MiB);
BENCHMARK(BM_FullPaint)->Apply(SizesTo16MiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HoverRepaint)->Apply(SizesTo16MiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HoverTick)->Apply(SizesTo16MiB)->Unit(benchmark::kMicrosecond);
// Pango needs seconds for the larger documents: one round each.
BENCHMARK(BM_LayoutAndPaintVersusPango)->Apply(Sizes)->UseManualTime()->Iterations(1);
