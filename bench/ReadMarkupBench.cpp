// Reading markup into pieces: time per byte should stay flat from 64 KiB to 4 MiB.

#include <benchmark/benchmark.h>

#include "bench/GenerateMarkup.h"
#include "markup/SplitMarkup.h"
#include "model/DeleteRuns.h"

namespace {

void BM_SplitMarkup(benchmark::State& state)
{
    const CString markup = GenerateMarkup(static_cast<std::size_t>(state.range(0)));
    const CTextStyle base;
    for (auto _ : state) {
        CObArray pieces;
        SplitMarkup(markup, base, pieces, 0);
        benchmark::DoNotOptimize(pieces.GetSize());
        DeleteRuns(&pieces);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_SplitMarkup)->Arg(64 << 10)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);
