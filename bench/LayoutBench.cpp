// Laying out and painting markup on the recording device, whose measuring costs almost
// nothing, so the figures are those of the layout code itself.

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "bench/GenerateMarkup.h"
#include "layout/CMarkupLayout.h"
#include "platform/gdi/CDC.h"
#include "tests/support/RecordingBackend.h"

namespace {

// The view's layout rectangle for a client area of 400 x 300 pixels.
constexpr RECT kLayoutRect{5, 5, 395, 295};

CString DemoMarkup()
{
    std::ifstream in(ORVANTO_DEMO_MARKUP, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return CString(text.data(), static_cast<int>(text.size()));
}

CString MarkupFor(std::int64_t bytes)
{
    return bytes == 0 ? DemoMarkup() : GenerateMarkup(static_cast<std::size_t>(bytes));
}

void BM_Layout(benchmark::State& state)
{
    const CString markup = MarkupFor(state.range(0));
    RecordingBackend backend(96);
    CDC dc;
    dc.Attach(CreateDeviceContext(backend));
    CMarkupLayout layout;
    for (auto _ : state) {
        benchmark::DoNotOptimize(layout.Layout(&dc, markup, CTextStyle(), kLayoutRect, 0));
        backend.calls.clear();
    }
    state.SetBytesProcessed(state.iterations() * markup.GetLength());
    state.counters["runs"] = layout.runs.GetSize();
}

void BM_Draw(benchmark::State& state)
{
    const CString markup = MarkupFor(state.range(0));
    RecordingBackend backend(96);
    CDC dc;
    dc.Attach(CreateDeviceContext(backend));
    CMarkupLayout layout;
    layout.Layout(&dc, markup, CTextStyle(), kLayoutRect, 0);
    for (auto _ : state) {
        layout.Draw(&dc, RGB(255, 0, 0), 1);
        backend.calls.clear();
    }
    state.SetItemsProcessed(state.iterations() * layout.runs.GetSize());
    state.counters["runs"] = layout.runs.GetSize();
}

}  // namespace

// 0 stands for the demonstration markup.
BENCHMARK(BM_Layout)->Arg(0)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw)->Arg(0)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
