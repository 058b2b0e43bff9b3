#pragma once
// Blocks of one size for what is made by the hundred thousand (pieces, runs, saved styles, the
// strings they hold): carved from 256 KiB slabs without a header per block, freed by pushing onto
// their slab's list, and a slab goes back to the system when its last block is freed (one empty
// slab is kept). Every pool cuts its slabs from shared 2 MiB regions of small pages, made ahead of
// the blocks in chunks that grow with the pool. A spin lock keeps a pool safe for any thread, and is
// taken once for a handful of blocks: each thread keeps a few blocks of each pool at hand, taken
// from it and given back to it in batches, so that a thread making and freeing records on its own
// takes the lock for one block in eight.

#include <atomic>
#include <cstddef>

class RecordPool {
public:
    // The pool must have static storage: it has no destructor, so it serves records to the end.
    explicit constexpr RecordPool(std::size_t blockSize) : blockSize_((blockSize + 7) / 8 * 8) {}

    // Memory for size bytes: from the pool when size is the pool's block size (records of a
    // derived class get the system's).
    void* Allocate(std::size_t size);
    // Gives back what Allocate gave for the same size.
    void Free(void* block, std::size_t size) noexcept;

private:
    struct Slab;
    struct Batch;
    struct ThreadBlocks;

    // The blocks this thread keeps of the pool, null when it keeps none.
    Batch* ThreadBatch() noexcept;
    // Under the lock: up to count blocks into batch; count blocks of it back.
    void Refill(Batch& batch, int count) noexcept;
    void Drain(Batch& batch, int count) noexcept;

    // Under the lock: a block, null when no memory is left; a block back to its slab.
    void* Carve() noexcept;
    // Under the lock: count blocks in one go from the tail of the pool's first slab, in blocks
    // from the last to the first; 0 when the slab has not that many left in order, or none.
    int CarveTail(void** blocks, int count) noexcept;
    // Under the lock: makes the pages of slab up to at least end bytes from its start, and the
    // pool's next chunk with them.
    void MakeChunk(Slab& slab, std::size_t end) noexcept;
    void Return(void* block) noexcept;
    void Lock() noexcept;
    void Unlock() noexcept { locked_.clear(std::memory_order_release); }

    static thread_local ThreadBlocks threadBlocks_;

    std::atomic_flag locked_ = ATOMIC_FLAG_INIT;
    // Which of each thread's batches is this pool's: handed out at first use, -1 before.
    std::atomic<int> index_{-1};
    std::size_t blockSize_;
    // Slabs with a free block, most recently freed into first.
    Slab* available_ = nullptr;
    // An empty slab kept for the next one needed.
    Slab* spare_ = nullptr;
    // Bytes of pages made at once for the pool's next chunk.
    std::size_t chunk_ = 16 * 1024;
};

// Gives Record class-wide operator new and delete over a pool of Record's size, one pool for
// each such class: Record derives from PooledRecord<Record>. A derived class's records, of
// another size, get the system's.
template <class Record>
class PooledRecord {
public:
    static void* operator new(std::size_t size) { return pool_.Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { pool_.Free(block, size); }

private:
    static RecordPool pool_;
};

// Made before anything runs, as the constructor is constexpr: records made during static
// initialisation find their pool ready.
template <class Record>
RecordPool PooledRecord<Record>::pool_(sizeof(Record));
