#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

#include "platform/core/BlockPool.h"
#include "platform/core/Ref.h"

using namespace vh;

// Every size from 1 to the largest fits its class, classes grow with the size, and the
// waste above 512 bytes stays within an eighth.
TEST(BlockPool, ClassesCoverEverySizeWithLittleWaste) {
    std::size_t last = 0;
    for (std::size_t size = 1; size <= BlockPool::MAX_BLOCK; ++size) {
        const std::size_t cls = BlockPool::classOf(size);
        ASSERT_LT(cls, BlockPool::CLASSES) << size;
        ASSERT_GE(cls, last) << size;
        last = cls;
        const std::size_t bytes = BlockPool::classSize(cls);
        ASSERT_GE(bytes, size);
        ASSERT_EQ(bytes % BlockPool::ALIGNMENT, 0u) << size;
        if (size > 512) {
            ASSERT_LE(bytes - size, size / 8) << size;
        }
        // The next class down would not hold it.
        if (cls > 0) {
            ASSERT_LT(BlockPool::classSize(cls - 1), size) << size;
        }
    }
}

// Blocks of one class made in a row lie in a row; blocks are aligned, writable to their full
// size without touching their neighbours, and a freed block is the next one handed out.
TEST(BlockPool, BlocksLieInARowAndFreedOnesAreReused) {
    BlockPool pool;
    std::vector<unsigned char*> blocks;
    for (int i = 0; i < 200; ++i) {
        auto* p = static_cast<unsigned char*>(pool.allocate(100));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % BlockPool::ALIGNMENT, 0u);
        std::memset(p, i, 100);
        blocks.push_back(p);
    }
    const std::size_t step = BlockPool::classSize(BlockPool::classOf(100));
    int inARow = 0;
    for (std::size_t i = 1; i < blocks.size(); ++i) inARow += blocks[i] == blocks[i - 1] + step;
    EXPECT_EQ(inARow, 199);
    for (std::size_t i = 0; i < blocks.size(); ++i)
        ASSERT_EQ(std::count(blocks[i], blocks[i] + 100, static_cast<unsigned char>(i)), 100) << i;

    pool.deallocate(blocks[50], 100);
    pool.deallocate(blocks[7], 97);  // same class
    EXPECT_EQ(pool.allocate(105), blocks[7]);
    EXPECT_EQ(pool.allocate(100), blocks[50]);
    // Another class never gets them.
    void* other = pool.allocate(300);
    EXPECT_TRUE(std::find(blocks.begin(), blocks.end(), other) == blocks.end());

    const BlockPool::Stats s = pool.stats();
    EXPECT_EQ(s.handedOut, 203u);
    EXPECT_EQ(s.handedBack, 2u);
    EXPECT_EQ(s.chunks, 2u);
    for (unsigned char* p : blocks) pool.deallocate(p, 100);
    pool.deallocate(other, 300);
    pool.deallocate(nullptr, 16);
    EXPECT_EQ(pool.stats().handedBack, 203u);
}

// Every thread takes blocks from a pool of its own, without a lock: threads allocating at
// once never get the same block, a block made on one thread may be freed on another, and a
// thread that ends leaves its pool to the next thread instead of making the pools grow.
TEST(BlockPool, ThreadsHavePoolsOfTheirOwnAndBlocksMayChangeThreads) {
    if (!POOLED) GTEST_SKIP() << "the sanitizer build uses plain new for pooled containers";
    constexpr int THREADS = 4, ROUNDS = 3000;
    std::vector<std::vector<unsigned char*>> handedOver(THREADS);
    std::vector<int> failed(THREADS, 0);
    // Each round's threads all live at once, so each round needs four pools.
    std::unique_ptr<std::latch> together;
    auto work = [&](int t) {
        const auto mark = static_cast<unsigned char>(t + 1);
        std::vector<unsigned char*> mine;
        for (int r = 0; r < ROUNDS; ++r) {
            auto* p = static_cast<unsigned char*>(pooledAllocate(48, 16));
            std::memset(p, mark, 48);
            mine.push_back(p);
            if (r % 3 == 2) {
                unsigned char* q = mine.back();
                mine.pop_back();
                // Nobody else wrote it while this thread held it.
                if (std::count(q, q + 48, mark) != 48) failed[t] = 1;
                pooledDeallocate(q, 48, 16);
            }
        }
        for (unsigned char* p : mine)
            if (std::count(p, p + 48, mark) != 48) failed[t] = 1;
        handedOver[t] = std::move(mine);
        together->arrive_and_wait();
    };
    // This thread's own pool first, so that it does not take over one the others leave.
    (void)BlockPool::local();
    const BlockPool::Stats before = BlockPool::totals();
    std::vector<std::thread> threads;
    together = std::make_unique<std::latch>(THREADS);
    for (int t = 0; t < THREADS; ++t) threads.emplace_back(work, t);
    for (auto& t : threads) t.join();
    EXPECT_EQ(std::count(failed.begin(), failed.end(), 1), 0);
    // This thread frees what the others made.
    std::size_t held = 0;
    for (auto& blocks : handedOver) {
        held += blocks.size();
        for (unsigned char* p : blocks) pooledDeallocate(p, 48, 16);
    }
    EXPECT_EQ(held, std::size_t(THREADS) * (ROUNDS - ROUNDS / 3));
    const BlockPool::Stats after = BlockPool::totals();
    EXPECT_EQ(after.handedOut - before.handedOut, after.handedBack - before.handedBack);
    // Threads that start after those ended reuse their pools.
    threads.clear();
    together = std::make_unique<std::latch>(THREADS);
    for (int t = 0; t < THREADS; ++t) threads.emplace_back(work, t);
    for (auto& t : threads) t.join();
    EXPECT_EQ(BlockPool::totals().pools, after.pools);
    for (auto& blocks : handedOver)
        for (unsigned char* p : blocks) pooledDeallocate(p, 48, 16);
}

// Objects made by make<T>() and lifelines take their blocks from the thread's pool (outside
// the sanitizer build), and give them back when the last reference and weak reference go.
TEST(BlockPool, MadeObjectsComeFromTheSharedPoolAndGoBack) {
    struct Thing : Object {
        double values[20] = {};
    };
    if (!POOLED) GTEST_SKIP() << "the sanitizer build makes objects with plain new";
    const BlockPool::Stats before = BlockPool::local().stats();
    std::weak_ptr<const void> life;
    {
        auto thing = make<Thing>();
        life = thing->lifeline();
        EXPECT_EQ(BlockPool::local().stats().handedOut - before.handedOut, 2u);
    }
    EXPECT_TRUE(life.expired());
    // The lifeline's block is held by the weak reference until it goes.
    EXPECT_EQ(BlockPool::local().stats().handedBack - before.handedBack, 1u);
    life.reset();
    EXPECT_EQ(BlockPool::local().stats().handedBack - before.handedBack, 2u);
}

// Blocks too large or too strictly aligned for the pool come from operator new, and the
// allocator gives each back the way it came.
TEST(BlockPool, LargeAndOveralignedBlocksBypassThePool) {
    struct alignas(64) Wide {
        char bytes[64];
    };
    const BlockPool::Stats before = BlockPool::local().stats();
    {
        std::vector<char, PoolAllocator<char>> big(BlockPool::MAX_BLOCK + 1, 'x');
        std::vector<Wide, PoolAllocator<Wide>> wide(3);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide.data()) % 64, 0u);
        EXPECT_EQ(BlockPool::local().stats().handedOut, before.handedOut);
    }
    EXPECT_EQ(BlockPool::local().stats().handedBack, before.handedBack);
    PoolAllocator<std::uint64_t> a;
    EXPECT_THROW((void)a.allocate(std::size_t(-1) / 4), std::bad_array_new_length);
}
