/*
 * Serves small blocks by size class: a freed block of the class is reused first, otherwise the
 * next piece is cut from the class's current chunk. A thread takes its pool at its first call of
 * local(), from the spare list or newly made, and puts it on that list when it ends. The mutex
 * guards just the two pool lists; allocate and deallocate run without it.
 */
#include "platform/core/BlockPool.h"

#include <cstdlib>
#include <mutex>

#if defined(VH_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#define VH_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define VH_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define VH_POISON(p, n) ((void)(p), (void)(n))
#define VH_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace vh {

// The last class must end exactly at MAX_BLOCK: a size of 4096 gives class 55, whose block size is
// 4096 again.
static_assert(BlockPool::classSize(BlockPool::CLASSES - 1) == BlockPool::MAX_BLOCK);
static_assert(BlockPool::classSize(BlockPool::classOf(513)) == 576);
static_assert(BlockPool::CHUNK % BlockPool::MAX_BLOCK == 0);

BlockPool::~BlockPool() {
    for (void* chunk : chunks_) {
        VH_UNPOISON(chunk, CHUNK);
        std::free(chunk);
    }
}

namespace {

// Every thread pool ever made, and those whose thread has ended, ready for the next thread.
// Never destroyed.
struct Pools {
    std::mutex lock;
    std::vector<BlockPool*> all;
    std::vector<BlockPool*> spare;
};

Pools& pools() {
    static Pools* p = new Pools();
    return *p;
}

thread_local BlockPool* current = nullptr;

// Hands the thread's pool on to the next thread when this one ends.
struct ThreadPoolRelease {
    ~ThreadPoolRelease() {
        if (!current) return;
        Pools& p = pools();
        std::lock_guard<std::mutex> hold(p.lock);
        p.spare.push_back(current);
        current = nullptr;
    }
};
BlockPool* adoptPool() {
    Pools& p = pools();
    std::lock_guard<std::mutex> hold(p.lock);
    if (!p.spare.empty()) {
        BlockPool* pool = p.spare.back();
        p.spare.pop_back();
        return pool;
    }
    p.all.push_back(new BlockPool());
    return p.all.back();
}

}  // namespace

BlockPool& BlockPool::local() {
    if (!current) {
        current = adoptPool();
        // Made on the thread's first use; its destructor runs when the thread ends.
        thread_local ThreadPoolRelease release;
        (void)release;
    }
    return *current;
}

// A block counts as handed back in the pool of the thread that freed it, so one pool's figures
// need not balance; the sum brings both sides together. Spare pools count too, since they stay in
// all.
BlockPool::Stats BlockPool::totals() {
    Pools& p = pools();
    std::lock_guard<std::mutex> hold(p.lock);
    Stats sum;
    sum.pools = p.all.size();
    for (const BlockPool* pool : p.all) {
        const Stats s = pool->stats();
        sum.handedOut += s.handedOut;
        sum.handedBack += s.handedBack;
        sum.chunks += s.chunks;
    }
    return sum;
}

void* BlockPool::carve(SizeClass& c, std::size_t bytes) {
    if (c.next == c.end) {
        // Chunks come from malloc, not operator new: counting allocators see the blocks handed
        // out, not the chunks behind them.
        void* chunk = std::aligned_alloc(ALIGNMENT, CHUNK);
        if (!chunk) throw std::bad_alloc();
        try {
            chunks_.push_back(chunk);
        } catch (...) {
            // An unrecorded chunk could not be freed later. The class is still unchanged here, so
            // a later call can try again.
            std::free(chunk);
            throw;
        }
        chunkCount_.store(chunks_.size(), std::memory_order_relaxed);
        VH_POISON(chunk, CHUNK);
        c.next = static_cast<char*>(chunk);
        // The end is cut to a whole number of blocks so that next meets it exactly: 576-byte
        // blocks use 113 * 576 = 65088 bytes, and the last 448 stay unused.
        c.end = c.next + CHUNK / bytes * bytes;
    }
    void* block = c.next;
    c.next += bytes;
    return block;
}

void* BlockPool::allocate(std::size_t size) {
    const std::size_t cls = classOf(size);
    const std::size_t bytes = classSize(cls);
    SizeClass& c = classes_[cls];
    void* block;
    if (c.free) {
        block = c.free;
        // The link to the next free block lies in the block itself, so unpoisoning has to come
        // before reading it.
        VH_UNPOISON(block, bytes);
        c.free = c.free->next;
    } else {
        block = carve(c, bytes);
        VH_UNPOISON(block, bytes);
    }
    bump(handedOut_);
    return block;
}

void BlockPool::deallocate(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t cls = classOf(size);
    SizeClass& c = classes_[cls];
    auto* f = static_cast<FreeBlock*>(block);
    f->next = c.free;
    c.free = f;
    VH_POISON(block, classSize(cls));
    bump(handedBack_);
}

BlockPool::Stats BlockPool::stats() const {
    return {handedOut_.load(std::memory_order_relaxed), handedBack_.load(std::memory_order_relaxed),
            chunkCount_.load(std::memory_order_relaxed), 1};
}

}  // namespace vh
