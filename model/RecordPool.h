#pragma once
// Blocks of one size for records made by the hundred thousand (pieces, runs, saved styles):
// carved from 256 KiB slabs without a header per block, freed by pushing onto their slab's list,
// and a slab goes back to the system when its last block is freed (one empty slab is kept).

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

    std::size_t blockSize_;
    // Slabs with a free block, most recently freed into first.
    Slab* available_ = nullptr;
    // An empty slab kept for the next one needed.
    Slab* spare_ = nullptr;
};
