#pragma once

// Counts heap allocations of the whole test executable, to check that steady-state frame
// work allocates nothing. Include it in exactly one source file of an executable: it
// replaces the global operator new.

// The replacements pair malloc with free; GCC cannot see that through inlining.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/AllocationLimit.h"
#include "platform/core/BlockPool.h"

namespace vh::test {

inline std::atomic<long> allocations{0};

// Allocations made while it lives, blocks handed out by the thread pools (BlockPool) included.
class AllocationScope {
public:
    AllocationScope() : start_(now()) {}
    long count() const { return now() - start_; }

private:
    // The pools are read first: the first look at them may itself allocate.
    static long now() {
        const auto pooled = static_cast<long>(BlockPool::totals().handedOut);
        return allocations.load() + pooled;
    }
    long start_;
};

}  // namespace vh::test

inline void* countedAllocation(std::size_t size) noexcept {
    if (size > vh::test::refuseAbove.load()) return nullptr;
    ++vh::test::allocations;
    return std::malloc(size ? size : 1);
}

void* operator new(std::size_t size) {
    if (void* p = countedAllocation(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = countedAllocation(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return countedAllocation(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return countedAllocation(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
