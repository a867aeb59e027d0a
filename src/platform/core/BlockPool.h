#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define VH_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VH_ADDRESS_SANITIZER 1
#endif
#endif

namespace vh {

// The class of a block of `size` bytes (1 to 4096): steps of 16 bytes up to 512,
// then eight classes per doubling, so a block wastes at most an eighth of itself.
constexpr std::size_t blockClassOf(std::size_t size) {
    if (size <= 512) return size == 0 ? 0 : (size - 1) / 16;
    std::size_t base = 512, cls = 32;
    while (size > base * 2) {
        base *= 2;
        cls += 8;
    }
    return cls + (size - base - 1) / (base / 8);
}
constexpr std::size_t blockClassSize(std::size_t cls) {
    if (cls < 32) return (cls + 1) * 16;
    std::size_t base = 512;
    cls -= 32;
    while (cls >= 8) {
        base *= 2;
        cls -= 8;
    }
    return base + (cls + 1) * (base / 8);
}

// Size-class pools for the small blocks a game object is made of (the object itself, its
// listener lists, its drawing's data). Blocks of one class are carved one after another out
// of 64 KiB chunks, so the pieces of objects made in a row lie in a row, and a freed block
// only goes back on its class's list: freeing an ended run's tens of thousands of objects
// touches nothing but the blocks themselves, where the C library's free merges each block
// with its neighbours.
//
// A pool is used by one thread at a time and takes no lock: every thread has a pool of its
// own (local()), and a block freed on another thread than the one that made it joins the
// freeing thread's pool. That is safe because chunks are never given back while the process
// runs: a thread pool that ends with its thread is kept for the next thread that starts,
// and is never destroyed, so objects that outlive a run, or the process's static objects,
// can be freed at any time.
//
// Under AddressSanitizer freed blocks are poisoned; and vh::make and the pooled containers
// do not use the thread pools at all (POOLED is false), so that the sanitizer's own
// allocator still catches a use after free there.
class BlockPool {
public:
    static constexpr std::size_t MAX_BLOCK = 4096;
    static constexpr std::size_t ALIGNMENT = 16;
    static constexpr std::size_t CHUNK = 64 * 1024;

    // See blockClassOf and blockClassSize.
    static constexpr std::size_t classOf(std::size_t size) { return blockClassOf(size); }
    static constexpr std::size_t classSize(std::size_t cls) { return blockClassSize(cls); }
    static constexpr std::size_t CLASSES = blockClassOf(MAX_BLOCK) + 1;

    BlockPool() = default;
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;
    // Frees the chunks: every block must be back (a pool of its own, as in tests; thread
    // pools are never destroyed).
    ~BlockPool();

    // A block of at least `size` bytes (1 to MAX_BLOCK), aligned to ALIGNMENT. Throws
    // std::bad_alloc when no chunk can be had.
    void* allocate(std::size_t size);
    // Gives back a block of this pool, with the size it was asked for.
    void deallocate(void* block, std::size_t size) noexcept;

    struct Stats {
        std::uint64_t handedOut = 0;
        std::uint64_t handedBack = 0;
        std::size_t chunks = 0;
        // Pools counted (totals: every thread pool made so far).
        std::size_t pools = 1;
    };
    // This pool's figures; may be read from another thread than its user's.
    Stats stats() const;

    // The calling thread's pool, which vh::make and the pooled containers use.
    static BlockPool& local();
    // The figures of every thread pool together.
    static Stats totals();

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    struct SizeClass {
        FreeBlock* free = nullptr;
        char* next = nullptr;
        char* end = nullptr;
    };
    void* carve(SizeClass& c, std::size_t bytes);
    // Written by the pool's thread alone (plain stores, no locked instruction), read by any.
    static void bump(std::atomic<std::uint64_t>& n) { n.store(n.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed); }

    std::array<SizeClass, CLASSES> classes_{};
    std::vector<void*> chunks_;
    std::atomic<std::uint64_t> handedOut_{0};
    std::atomic<std::uint64_t> handedBack_{0};
    std::atomic<std::size_t> chunkCount_{0};
};

#if defined(VH_ADDRESS_SANITIZER)
inline constexpr bool POOLED = false;
#else
inline constexpr bool POOLED = true;
#endif

// A block for `bytes` bytes aligned to `align`: from the thread's pool when it fits a class,
// from operator new otherwise. Give it back with the same bytes and align.
inline void* pooledAllocate(std::size_t bytes, std::size_t align) {
    if (POOLED && bytes <= BlockPool::MAX_BLOCK && align <= BlockPool::ALIGNMENT)
        return BlockPool::local().allocate(bytes);
    if (align > __STDCPP_DEFAULT_NEW_ALIGNMENT__) return ::operator new(bytes, std::align_val_t(align));
    return ::operator new(bytes);
}

inline void pooledDeallocate(void* p, std::size_t bytes, std::size_t align) noexcept {
    if (POOLED && bytes <= BlockPool::MAX_BLOCK && align <= BlockPool::ALIGNMENT)
        return BlockPool::local().deallocate(p, bytes);
    if (align > __STDCPP_DEFAULT_NEW_ALIGNMENT__) return ::operator delete(p, std::align_val_t(align));
    ::operator delete(p);
}

// A standard allocator over the thread pools, for the containers of game objects.
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() noexcept = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(pooledAllocate(n * sizeof(T), alignof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { pooledDeallocate(p, n * sizeof(T), alignof(T)); }

    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

// A class whose objects are made with plain new takes its blocks from the thread pools.
struct Pooled {
    static void* operator new(std::size_t bytes) { return pooledAllocate(bytes, alignof(std::max_align_t)); }
    static void operator delete(void* p, std::size_t bytes) noexcept {
        pooledDeallocate(p, bytes, alignof(std::max_align_t));
    }
};

}  // namespace vh
