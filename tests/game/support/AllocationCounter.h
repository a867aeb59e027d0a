#pragma once

#include <cstdint>

namespace varnholt::testing {

// Number of calls to the global operator new since the process began, and of blocks handed
// out by the thread pools (vh::BlockPool). Counted by the replacement operators of
// CountingNew.h, which exactly one source file of an executable includes.
std::uint64_t allocationCount();
// Number of blocks given back through the global operator delete (null pointers not counted)
// and to the thread pools.
std::uint64_t deallocationCount();

// Allocations made while running fn.
template <class F>
std::uint64_t allocationsDuring(F&& fn) {
    std::uint64_t before = allocationCount();
    fn();
    return allocationCount() - before;
}

}  // namespace varnholt::testing
