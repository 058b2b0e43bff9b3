// Reading markup into pieces: time per byte should stay flat from 64 KiB to 4 MiB.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/GenerateMarkup.h"
#include "markup/SplitMarkup.h"
#include "model/DeleteRuns.h"

namespace {

void MeasureReading(benchmark::State& state, const CString& markup)
{
    const CTextStyle base;
    for (auto _ : state) {
        CObArray pieces;
        SplitMarkup(markup, base, pieces, 0);
        benchmark::DoNotOptimize(pieces.GetSize());
        DeleteRuns(&pieces);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(markup.GetLength()));
}

void BM_SplitMarkup(benchmark::State& state)
{
    MeasureReading(state, GenerateMarkup(static_cast<std::size_t>(state.range(0))));
}

// Shapes that a reader which copies the unread rest per tag, or rescans decoded text from its
// start per entity, would take quadratic time on.
CString Adversarial(int shape, std::size_t bytes)
{
    static const char* const kUnits[] = {"<b>", "&amp;", "a&b", "<a href=x y=z>", "&amp;amp;lt;"};
    std::string out;
    if (shape == 5) {
        out = "<font face=\"" + std::string(bytes, 'x');  // a tag that never closes its quote or '>'
    } else {
        while (out.size() < bytes)
            out += kUnits[shape];
        if (shape == 2)
            out += ';';  // one far ';' for every '&'
    }
    return CString(out.data(), static_cast<int>(out.size()));
}

void BM_SplitMarkupAdversarial(benchmark::State& state)
{
    MeasureReading(state, Adversarial(static_cast<int>(state.range(0)), static_cast<std::size_t>(state.range(1))));
}

}  // namespace

BENCHMARK(BM_SplitMarkupAdversarial)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {1 << 20, 4 << 20}})
    ->ArgNames({"shape", "bytes"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitMarkup)->Arg(64 << 10)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);
