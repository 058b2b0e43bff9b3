// What the view adds to each layout for the keyboard (its links) and what a screen reader's
// request for the text and its words costs, against the layout itself, on generated documents.

#include <benchmark/benchmark.h>

#include "bench/GenerateMarkup.h"
#include "layout/CMarkupLayout.h"
#include "tests/support/TestDevice.h"
#include "view/DocumentText.h"

namespace {

constexpr RECT kLayoutRect{5, 5, 795, 595};

void BM_Layout800(benchmark::State& state)
{
    const CString markup = GenerateMarkup(static_cast<std::size_t>(state.range(0)));
    TestDevice device;
    CMarkupLayout layout;
    for (auto _ : state)
        benchmark::DoNotOptimize(layout.Layout(&device.dc, markup, CTextStyle(), kLayoutRect, 0));
    state.counters["runs"] = layout.runs.GetSize();
}

void BM_DocumentLinks(benchmark::State& state)
{
    const CString markup = GenerateMarkup(static_cast<std::size_t>(state.range(0)));
    TestDevice device;
    CMarkupLayout layout;
    layout.Layout(&device.dc, markup, CTextStyle(), kLayoutRect, 0);
    std::size_t links = 0;
    for (auto _ : state)
        links = DocumentLinks(layout).size();
    state.counters["links"] = static_cast<double>(links);
}

void BM_DocumentText(benchmark::State& state)
{
    const CString markup = GenerateMarkup(static_cast<std::size_t>(state.range(0)));
    TestDevice device;
    CMarkupLayout layout;
    layout.Layout(&device.dc, markup, CTextStyle(), kLayoutRect, 0);
    for (auto _ : state) {
        std::vector<DocumentLink> links;
        benchmark::DoNotOptimize(DocumentText(layout, &links).GetLength());
    }
}

// The reading a screen reader's first question makes, and the words its word steps look up.
void BM_ReadDocumentAndWords(benchmark::State& state)
{
    const CString markup = GenerateMarkup(static_cast<std::size_t>(state.range(0)));
    TestDevice device;
    CMarkupLayout layout;
    layout.Layout(&device.dc, markup, CTextStyle(), kLayoutRect, 0);
    std::size_t words = 0;
    for (auto _ : state) {
        const DocumentReading reading = ReadDocument(layout);
        words = WordStarts(reading, layout.encoding).size();
    }
    state.counters["words"] = static_cast<double>(words);
}

}  // namespace

BENCHMARK(BM_Layout800)->Arg(64 << 10)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentLinks)->Arg(64 << 10)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentText)->Arg(64 << 10)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDocumentAndWords)->Arg(64 << 10)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);
