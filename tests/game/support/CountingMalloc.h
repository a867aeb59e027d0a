#pragma once

// Replacement malloc, calloc, realloc and friends for a whole test executable, counting the
// calls made on the counting thread while counting is on. Shared libraries (SDL, cairo,
// FreeType, libpng) resolve malloc to the executable's own, so their allocations count too,
// not only the C++ ones. The calls go on to glibc's allocator. Include from exactly one
// source file of an executable. Not built under AddressSanitizer, which owns malloc there:
// mallocCountingAvailable() then says false.

#include <malloc.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace varnholt::testing {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool mallocCountingAvailable() { return false; }
#else
constexpr bool mallocCountingAvailable() { return true; }
#endif

namespace mallocCount {
inline thread_local bool counting = false;
inline thread_local std::uint64_t calls = 0;
inline void note() {
    if (counting) ++calls;
}
}  // namespace mallocCount

// malloc-family calls this thread makes while running fn (0 when counting is unavailable).
template <class F>
std::uint64_t mallocsDuring(F&& fn) {
    mallocCount::calls = 0;
    mallocCount::counting = true;
    fn();
    mallocCount::counting = false;
    return mallocCount::calls;
}

}  // namespace varnholt::testing

#if !defined(__SANITIZE_ADDRESS__)
extern "C" {
void* __libc_malloc(std::size_t) noexcept;
void* __libc_calloc(std::size_t, std::size_t) noexcept;
void* __libc_realloc(void*, std::size_t) noexcept;
void* __libc_memalign(std::size_t, std::size_t) noexcept;
void __libc_free(void*) noexcept;

void* malloc(std::size_t n) noexcept {
    varnholt::testing::mallocCount::note();
    return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t size) noexcept {
    varnholt::testing::mallocCount::note();
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t n) noexcept {
    varnholt::testing::mallocCount::note();
    return __libc_realloc(p, n);
}
void* memalign(std::size_t align, std::size_t n) noexcept {
    varnholt::testing::mallocCount::note();
    return __libc_memalign(align, n);
}
void* aligned_alloc(std::size_t align, std::size_t n) noexcept {
    varnholt::testing::mallocCount::note();
    return __libc_memalign(align, n);
}
int posix_memalign(void** out, std::size_t align, std::size_t n) noexcept {
    varnholt::testing::mallocCount::note();
    void* p = __libc_memalign(align, n);
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}
void free(void* p) noexcept { __libc_free(p); }
}
#endif
