#include "platform/base/RecordPool.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <new>

#include <sys/mman.h>

// Under AddressSanitizer every record comes from the system, so that use after free and
// overruns of a record are still caught.
#if defined(__SANITIZE_ADDRESS__)
#define ORVANTO_POOLED 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVANTO_POOLED 0
#endif
#endif
#ifndef ORVANTO_POOLED
#define ORVANTO_POOLED 1
#endif

namespace {

constexpr std::size_t kSlabSize = 256 * 1024;
constexpr std::size_t kPageSize = 4096;
// Slabs are cut from regions of this size, aligned to it: one mapping for eight slabs. They stay
// in small pages, made as they are first touched: a huge page costs the kernel 2 MiB of zeroing
// at once, and far more than the faults it saves right after a large process has exited.
constexpr std::size_t kRegionSize = 2 * 1024 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// Mapped, not taken from the heap: the heap cannot align without leaving gaps, and a slab
// unmapped is memory given back at once. Twice the size is mapped and the ends cut off.
void* MapAligned(std::size_t size)
{
    void* mapped = mmap(nullptr, 2 * size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + size - 1) & ~(size - 1);
    if (aligned > start)
        munmap(mapped, aligned - start);
    const std::uintptr_t tail = start + 2 * size - (aligned + size);
    if (tail > 0)
        munmap(reinterpret_cast<void*>(aligned + size), tail);
    return reinterpret_cast<void*>(aligned);
}

// The region every pool cuts its next slab from, how much of it is cut, and a spin lock over
// both that lives as long as the pools do.
std::atomic_flag regionLocked = ATOMIC_FLAG_INIT;
char* region = nullptr;
std::size_t regionUsed = kRegionSize;

// A slab from the current region, or from a new one when it is all cut; null when no memory is
// left.
char* CutSlab()
{
    while (regionLocked.test_and_set(std::memory_order_acquire)) {
    }
    if (regionUsed == kRegionSize) {
        if (void* fresh = MapAligned(kRegionSize)) {
            region = static_cast<char*>(fresh);
            regionUsed = 0;
        }
    }
    char* slab = nullptr;
    if (regionUsed < kRegionSize) {
        slab = region + regionUsed;
        regionUsed += kSlabSize;
    }
    regionLocked.clear(std::memory_order_release);
    return slab;
}

// A slab's pages are made ahead of the blocks carved from them, a chunk at a time, one call to
// the kernel for the chunk instead of a fault for every page. A pool's chunks start small and
// double with every chunk up to the slab's size (RecordPool::chunk_), so that a pool that serves
// few records makes few pages, and one that serves hundreds of thousands makes them a slab at a
// time.

void MakePages(char* start, std::size_t size)
{
#ifdef MADV_POPULATE_WRITE
    // A kernel without it leaves the pages to be made as they are first touched.
    madvise(start, size, MADV_POPULATE_WRITE);
#else
    (void)start;
    (void)size;
#endif
}

// Blocks a thread keeps of one pool at most; a batch taken or given back is half of them.
constexpr int kBatchBlocks = 16;
// Pools that threads keep blocks of; more pools take the lock for every block.
constexpr int kBatchedPools = 32;

std::atomic<int> poolsBatched{0};

}  // namespace

struct RecordPool::Batch {
    int count = 0;
    void* blocks[kBatchBlocks];
};

// A thread's blocks, given back to their pools when the thread ends. Records freed after that,
// by destructors that run later, go straight to their pools.
struct RecordPool::ThreadBlocks {
    ~ThreadBlocks()
    {
        for (int i = 0; i < kBatchedPools; ++i)
            if (pools[i])
                pools[i]->Drain(batches[i], batches[i].count);
        gone = true;
    }

    RecordPool* pools[kBatchedPools] = {};
    Batch batches[kBatchedPools];
    static thread_local bool gone;
};

thread_local bool RecordPool::ThreadBlocks::gone = false;
thread_local RecordPool::ThreadBlocks RecordPool::threadBlocks_;

// At the start of its own aligned 256 KiB, so that a block finds its slab by its address.
struct RecordPool::Slab {
    Slab* previous = nullptr;
    Slab* next = nullptr;
    FreeBlock* free = nullptr;
    // Blocks in use, and blocks ever carved from the slab's tail.
    std::size_t live = 0;
    std::size_t carved = 0;
    // Bytes from the slab's start whose pages are made.
    std::size_t made = 0;
    bool listed = false;

    static constexpr std::size_t kHeader = 64;

    char* Block(std::size_t index, std::size_t blockSize)
    {
        return reinterpret_cast<char*>(this) + kHeader + index * blockSize;
    }
};

void RecordPool::Lock() noexcept
{
    while (locked_.test_and_set(std::memory_order_acquire)) {
    }
}

RecordPool::Batch* RecordPool::ThreadBatch() noexcept
{
    if (ThreadBlocks::gone)
        return nullptr;
    int index = index_.load(std::memory_order_acquire);
    if (index < 0) {
        int fresh = poolsBatched.fetch_add(1, std::memory_order_relaxed);
        if (fresh >= kBatchedPools)
            fresh = kBatchedPools;
        // Another thread may have given the pool its index first.
        if (!index_.compare_exchange_strong(index, fresh, std::memory_order_acq_rel))
            fresh = index;
        index = fresh;
    }
    if (index >= kBatchedPools)
        return nullptr;
    threadBlocks_.pools[index] = this;
    return &threadBlocks_.batches[index];
}

void RecordPool::Refill(Batch& batch, int count) noexcept
{
    Lock();
    // Blocks are taken from the batch's end: stored last first, records made one after another
    // stand in memory in the order they were made, as later passes over the runs read them.
    const int first = batch.count;
    const int carved = CarveTail(batch.blocks + first, count - first);
    batch.count += carved;
    while (batch.count < count) {
        void* block = Carve();
        if (!block)
            break;
        batch.blocks[batch.count++] = block;
    }
    Unlock();
    if (carved == 0)
        std::reverse(batch.blocks + first, batch.blocks + batch.count);
}

int RecordPool::CarveTail(void** blocks, int count) noexcept
{
    // Only from a slab whose blocks are all still to be carved in order, as a pool's newest is.
    Slab* slab = available_;
    const std::size_t capacity = (kSlabSize - Slab::kHeader) / blockSize_;
    if (!slab || slab->free || slab->carved + static_cast<std::size_t>(count) >= capacity)
        return 0;
    char* next = slab->Block(slab->carved, blockSize_);
    const std::size_t end = static_cast<std::size_t>(next - reinterpret_cast<char*>(slab)) + count * blockSize_;
    if (end > slab->made)
        MakeChunk(*slab, end);
    for (int i = count - 1; i >= 0; --i, next += blockSize_)
        blocks[i] = next;
    slab->carved += static_cast<std::size_t>(count);
    slab->live += static_cast<std::size_t>(count);
    return count;
}

void RecordPool::Drain(Batch& batch, int count) noexcept
{
    Lock();
    for (; count > 0 && batch.count > 0; --count)
        Return(batch.blocks[--batch.count]);
    Unlock();
}

void* RecordPool::Allocate(std::size_t size)
{
    if (!ORVANTO_POOLED || size != blockSize_ || blockSize_ > kSlabSize - Slab::kHeader)
        return ::operator new(size);
    if (Batch* batch = ThreadBatch()) {
        if (batch->count == 0)
            Refill(*batch, kBatchBlocks / 2);
        if (batch->count > 0)
            return batch->blocks[--batch->count];
        throw std::bad_alloc();
    }
    Lock();
    void* block = Carve();
    Unlock();
    if (!block)
        throw std::bad_alloc();
    return block;
}

void* RecordPool::Carve() noexcept
{
    const std::size_t capacity = (kSlabSize - Slab::kHeader) / blockSize_;
    Slab* slab = available_;
    if (!slab) {
        void* memory = spare_ ? static_cast<void*>(spare_) : CutSlab();
        if (!memory)
            return nullptr;
        slab = new (memory) Slab;
        spare_ = nullptr;
        slab->listed = true;
        available_ = slab;
    }
    void* block;
    if (slab->free) {
        block = slab->free;
        slab->free = slab->free->next;
    } else {
        char* tail = slab->Block(slab->carved++, blockSize_);
        const std::size_t end = static_cast<std::size_t>(tail - reinterpret_cast<char*>(slab)) + blockSize_;
        if (end > slab->made)
            MakeChunk(*slab, end);
        block = tail;
    }
    ++slab->live;
    if (!slab->free && slab->carved == capacity) {
        available_ = slab->next;
        if (available_)
            available_->previous = nullptr;
        slab->next = nullptr;
        slab->listed = false;
    }
    return block;
}

void RecordPool::MakeChunk(Slab& slab, std::size_t end) noexcept
{
    // The header's page was made when the slab was set up.
    const std::size_t from = std::max(slab.made, kPageSize);
    std::size_t to = std::min(kSlabSize, std::max(end, from + chunk_));
    to = (to + kPageSize - 1) & ~(kPageSize - 1);
    if (to > from)
        MakePages(reinterpret_cast<char*>(&slab) + from, to - from);
    slab.made = to;
    chunk_ = std::min(kSlabSize, chunk_ * 2);
}

void RecordPool::Free(void* block, std::size_t size) noexcept
{
    if (!block)
        return;
    if (!ORVANTO_POOLED || size != blockSize_ || blockSize_ > kSlabSize - Slab::kHeader) {
        ::operator delete(block);
        return;
    }
    if (Batch* batch = ThreadBatch()) {
        if (batch->count == kBatchBlocks)
            Drain(*batch, kBatchBlocks / 2);
        batch->blocks[batch->count++] = block;
        return;
    }
    Lock();
    Return(block);
    Unlock();
}

void RecordPool::Return(void* block) noexcept
{
    auto* slab = reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(block) & ~(kSlabSize - 1));
    if (--slab->live == 0) {
        if (slab->listed) {
            if (slab->previous)
                slab->previous->next = slab->next;
            else
                available_ = slab->next;
            if (slab->next)
                slab->next->previous = slab->previous;
        }
        slab->~Slab();
        // One empty slab is kept, so that a record made and freed again and again (a style
        // saved by a font tag and restored) maps nothing.
        if (spare_)
            munmap(slab, kSlabSize);
        else
            spare_ = slab;
        return;
    }
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = slab->free;
    slab->free = freed;
    if (!slab->listed) {
        slab->previous = nullptr;
        slab->next = available_;
        if (available_)
            available_->previous = slab;
        available_ = slab;
        slab->listed = true;
    }
}
