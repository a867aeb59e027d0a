#pragma once

// Replacement global allocation functions that count every allocation. Include from exactly
// one source file of an executable (they are definitions, not declarations).

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "game/support/AllocationCounter.h"
#include "platform/core/BlockPool.h"

namespace varnholt::testing {
namespace {
std::atomic<std::uint64_t> allocations{0};
std::atomic<std::uint64_t> deallocations{0};

void countedFree(void* p) {
    if (p) deallocations.fetch_add(1, std::memory_order_relaxed);
    std::free(p);
}

void* countedAllocate(std::size_t size, std::size_t align = 0) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (size == 0) size = 1;
    void* p = align > alignof(std::max_align_t)
                  ? std::aligned_alloc(align, (size + align - 1) / align * align)
                  : std::malloc(size);
    return p;
}
}  // namespace

// Blocks of the thread pools (vh::BlockPool) count as allocations too: a block a pool hands out is still a
// block made.
// The pools are read first: the first look at them may itself allocate.
std::uint64_t allocationCount() {
    const std::uint64_t pooled = vh::BlockPool::totals().handedOut;
    return allocations.load(std::memory_order_relaxed) + pooled;
}
std::uint64_t deallocationCount() {
    const std::uint64_t pooled = vh::BlockPool::totals().handedBack;
    return deallocations.load(std::memory_order_relaxed) + pooled;
}

}  // namespace varnholt::testing

// The replaced operators pair malloc with free on purpose.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t n) {
    if (void* p = varnholt::testing::countedAllocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return varnholt::testing::countedAllocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return varnholt::testing::countedAllocate(n); }
void* operator new(std::size_t n, std::align_val_t a) {
    if (void* p = varnholt::testing::countedAllocate(n, static_cast<std::size_t>(a))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) { return operator new(n, a); }
void operator delete(void* p) noexcept { varnholt::testing::countedFree(p); }
void operator delete[](void* p) noexcept { varnholt::testing::countedFree(p); }
void operator delete(void* p, std::size_t) noexcept { varnholt::testing::countedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { varnholt::testing::countedFree(p); }
void operator delete(void* p, std::align_val_t) noexcept { varnholt::testing::countedFree(p); }
void operator delete[](void* p, std::align_val_t) noexcept { varnholt::testing::countedFree(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { varnholt::testing::countedFree(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { varnholt::testing::countedFree(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { varnholt::testing::countedFree(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { varnholt::testing::countedFree(p); }
