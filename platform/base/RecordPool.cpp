#include "platform/base/RecordPool.h"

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

}  // namespace

// At the start of its own aligned 256 KiB, so that a block finds its slab by its address.
struct RecordPool::Slab {
    Slab* previous = nullptr;
    Slab* next = nullptr;
    FreeBlock* free = nullptr;
    // Blocks in use, and blocks ever carved from the slab's tail.
    std::size_t live = 0;
    std::size_t carved = 0;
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

void* RecordPool::Allocate(std::size_t size)
{
    if (!ORVANTO_POOLED || size != blockSize_ || blockSize_ > kSlabSize - Slab::kHeader)
        return ::operator new(size);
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
        block = slab->Block(slab->carved++, blockSize_);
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

void RecordPool::Free(void* block, std::size_t size) noexcept
{
    if (!block)
        return;
    if (!ORVANTO_POOLED || size != blockSize_ || blockSize_ > kSlabSize - Slab::kHeader) {
        ::operator delete(block);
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
