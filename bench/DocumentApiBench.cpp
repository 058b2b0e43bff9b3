// The public interface: what a new document costs (it has fonts of its own) against laying an
// existing one out again, on the demonstration markup in a view of 400 x 300 pixels.

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "orvanto/Document.h"

namespace {

std::string DemoMarkup()
{
    std::ifstream in(ORVANTO_DEMO_MARKUP, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void BM_NewDocumentAndLayout(benchmark::State& state)
{
    const std::string markup = DemoMarkup();
    for (auto _ : state) {
        orvanto::Document document;
        document.SetMarkup(markup);
        benchmark::DoNotOptimize(document.Layout(400, 300));
    }
}
BENCHMARK(BM_NewDocumentAndLayout)->Unit(benchmark::kMillisecond);

void BM_Relayout(benchmark::State& state)
{
    orvanto::Document document;
    document.SetMarkup(DemoMarkup());
    for (auto _ : state)
        benchmark::DoNotOptimize(document.Layout(400, 300));
}
BENCHMARK(BM_Relayout)->Unit(benchmark::kMillisecond);

}  // namespace
