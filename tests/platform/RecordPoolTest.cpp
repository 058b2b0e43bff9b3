#include "platform/base/RecordPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <mutex>
#include <set>
#include <thread>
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

// Threads make blocks, hand some over to be freed by another thread and end while blocks they
// made are still held: no block is handed out twice at once and none loses its bytes.
TEST(RecordPool, BlocksCrossThreadsAndOutliveTheThreadThatMadeThem)
{
    std::mutex lock;
    std::vector<Held> handed;
    std::vector<Held> outlived;
    const auto work = [&](unsigned seed) {
        std::mt19937 random(seed);
        std::vector<Held> mine;
        for (int step = 0; step < 60000; ++step) {
            const unsigned choice = random() % 8;
            if (choice < 4 || mine.empty()) {
                mine.push_back(Held{static_cast<unsigned char*>(pool.Allocate(kBlock)),
                                    static_cast<unsigned char>(random() % 250 + 1)});
                Fill(mine.back());
            } else if (choice < 6) {
                const Held held = mine.back();
                mine.pop_back();
                ASSERT_TRUE(Intact(held));
                pool.Free(held.block, kBlock);
            } else {
                const std::lock_guard<std::mutex> hold(lock);
                if (choice == 6 || handed.empty()) {
                    handed.push_back(mine.back());
                    mine.pop_back();
                } else {
                    ASSERT_TRUE(Intact(handed.back()));
                    pool.Free(handed.back().block, kBlock);
                    handed.pop_back();
                }
            }
        }
        const std::lock_guard<std::mutex> hold(lock);
        outlived.insert(outlived.end(), mine.begin(), mine.end());
    };
    for (int round = 0; round < 3; ++round) {
        std::vector<std::thread> threads;
        for (unsigned t = 0; t < 4; ++t)
            threads.emplace_back(work, 100 * static_cast<unsigned>(round) + t);
        for (std::thread& thread : threads)
            thread.join();
        std::set<unsigned char*> starts;
        for (const std::vector<Held>* list : {&handed, &outlived})
            for (const Held& h : *list) {
                ASSERT_TRUE(Intact(h));
                ASSERT_TRUE(starts.insert(h.block).second);
            }
        // Blocks of ended threads are freed here, by another thread.
        for (size_t i = 0; i < outlived.size(); i += 2)
            pool.Free(outlived[i].block, kBlock);
        std::vector<Held> kept;
        for (size_t i = 1; i < outlived.size(); i += 2)
            kept.push_back(outlived[i]);
        outlived = kept;
    }
    for (const std::vector<Held>* list : {&handed, &outlived})
        for (const Held& h : *list)
            pool.Free(h.block, kBlock);
}
