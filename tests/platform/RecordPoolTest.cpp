#include "platform/base/RecordPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <set>
#include <vector>

namespace {

constexpr std::size_t kBlock = 96;
RecordPool pool(kBlock);

struct Held {
    unsigned char* block;
    unsigned char mark;
};

void Fill(const Held& held)
{
    std::memset(held.block, held.mark, kBlock);
}

bool Intact(const Held& held)
{
    return std::all_of(held.block, held.block + kBlock, [&](unsigned char b) { return b == held.mark; });
}

}  // namespace

// Blocks made and freed in a random order, across many slabs: no block is handed out twice,
// none overlaps another, and what a held block holds survives every other block's coming and
// going, slabs given back included.
TEST(RecordPool, BlocksStayApartAndKeepTheirBytesWhateverTheOrder)
{
    std::mt19937 random(77);
    std::vector<Held> held;
    unsigned char mark = 1;
    for (int round = 0; round < 6; ++round) {
        const int make = 20000 + static_cast<int>(random() % 20000);
        for (int i = 0; i < make; ++i) {
            held.push_back(Held{static_cast<unsigned char*>(pool.Allocate(kBlock)), mark});
            mark = static_cast<unsigned char>(mark % 250 + 1);
            Fill(held.back());
        }
        std::shuffle(held.begin(), held.end(), random);
        const size_t keep = round % 2 ? held.size() / 3 : held.size() / 10;
        for (size_t i = keep; i < held.size(); ++i)
            pool.Free(held[i].block, kBlock);
        held.resize(keep);
        std::set<unsigned char*> starts;
        for (const Held& h : held) {
            ASSERT_TRUE(Intact(h));
            ASSERT_TRUE(starts.insert(h.block).second);
        }
        for (auto it = starts.begin(); it != starts.end() && std::next(it) != starts.end(); ++it)
            ASSERT_GE(*std::next(it) - *it, static_cast<std::ptrdiff_t>(kBlock));
    }
    for (const Held& h : held)
        pool.Free(h.block, kBlock);
}
