// Records made and freed by one thread, as a layout makes runs and frees pieces: a run of blocks
// made one after another and freed in the same order, and one block made and freed at a time.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/base/RecordPool.h"

namespace {

constexpr std::size_t kBlock = 64;
RecordPool pool(kBlock);

void BM_RecordPoolMakeThenFree(benchmark::State& state)
{
    std::vector<void*> blocks(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        for (void*& block : blocks)
            block = pool.Allocate(kBlock);
        benchmark::ClobberMemory();
        for (void* block : blocks)
            pool.Free(block, kBlock);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RecordPoolOneAtATime(benchmark::State& state)
{
    for (auto _ : state) {
        void* block = pool.Allocate(kBlock);
        benchmark::DoNotOptimize(block);
        pool.Free(block, kBlock);
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_RecordPoolMakeThenFree)->Arg(1 << 16);
BENCHMARK(BM_RecordPoolOneAtATime);
