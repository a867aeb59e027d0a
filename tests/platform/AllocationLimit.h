#pragma once

// Makes large allocations fail, as on a device out of memory. Honoured by the replaced
// operator new of AllocationCounter.h, which one source file of the executable must include;
// other files of it include only this header.

#include <atomic>
#include <cstddef>

namespace vh::test {

// Allocations larger than this fail with std::bad_alloc.
inline std::atomic<std::size_t> refuseAbove{static_cast<std::size_t>(-1)};

// While it lives, allocations larger than `bytes` fail.
class RefuseAllocationsAbove {
public:
    explicit RefuseAllocationsAbove(std::size_t bytes) : before_(refuseAbove.exchange(bytes)) {}
    ~RefuseAllocationsAbove() { refuseAbove = before_; }
    RefuseAllocationsAbove(const RefuseAllocationsAbove&) = delete;
    RefuseAllocationsAbove& operator=(const RefuseAllocationsAbove&) = delete;

private:
    std::size_t before_;
};

}  // namespace vh::test
