// Laying out, painting and writing markup on the image device: real fonts, measuring and glyphs,
// so the figures include what the device costs.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "bench/GenerateMarkup.h"
#include "layout/CMarkupLayout.h"
#include "platform/device/FontEngine.h"
#include "platform/device/ImageDevice.h"
#include "platform/gdi/CDC.h"

namespace {

// The view's layout rectangle for a client area of 400 x 300 pixels.
constexpr RECT kLayoutRect{5, 5, 395, 295};

CString MarkupFor(std::int64_t bytes)
{
    if (bytes != 0)
        return GenerateMarkup(static_cast<std::size_t>(bytes));
    std::ifstream in(ORVANTO_DEMO_MARKUP, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return CString(text.data(), static_cast<int>(text.size()));
}

// An image with a device context on it and a layout to fill it.
struct ImagePage {
    ImagePage(int width, int height) : image(fonts, width, height) { dc.Attach(image.CreateDC()); }

    FontEngine fonts;
    ImageDevice image;
    CDC dc;
    CMarkupLayout layout;
};

void BM_LayoutOnImage(benchmark::State& state)
{
    const CString markup = MarkupFor(state.range(0));
    ImagePage page(400, 300);
    for (auto _ : state)
        benchmark::DoNotOptimize(page.layout.Layout(&page.dc, markup, CTextStyle(), kLayoutRect, 0));
    state.SetBytesProcessed(state.iterations() * markup.GetLength());
    state.counters["runs"] = page.layout.runs.GetSize();
}

// The view's paint of the whole layout: only the runs that meet the image are drawn.
void BM_DrawOnImage(benchmark::State& state)
{
    const CString markup = MarkupFor(state.range(0));
    ImagePage page(400, 300);
    page.layout.Layout(&page.dc, markup, CTextStyle(), kLayoutRect, 0);
    for (auto _ : state)
        page.layout.Draw(&page.dc, RGB(255, 0, 0), 1);
    state.SetItemsProcessed(state.iterations() * page.layout.runs.GetSize());
    state.counters["runs"] = page.layout.runs.GetSize();
}

// The view's first page of the markup written as PNG, as orvanto-render --png writes it.
void BM_WritePng(benchmark::State& state)
{
    const CString markup = MarkupFor(state.range(0));
    ImagePage page(810, 610);
    page.layout.Layout(&page.dc, markup, CTextStyle(), RECT{5, 5, 805, 605}, 0);
    page.layout.Draw(&page.dc, RGB(255, 0, 0), 1);
    const std::string path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                             "/orvanto-write-png-bench.png";
    std::string reason;
    for (auto _ : state) {
        if (!page.image.WritePng(path, reason)) {
            state.SkipWithError(reason.c_str());
            break;
        }
    }
    std::remove(path.c_str());
    state.SetItemsProcessed(state.iterations() * page.image.Width() * page.image.Height());
}

}  // namespace

// 0 stands for the demonstration markup.
BENCHMARK(BM_LayoutOnImage)->Arg(0)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawOnImage)->Arg(0)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WritePng)->Arg(0)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
