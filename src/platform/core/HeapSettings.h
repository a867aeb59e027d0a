#pragma once

#include <cstddef>

namespace vh {

// How the process's allocator treats large blocks. The renderer's textures and the decoded
// pictures are blocks of hundreds of KB to a few MB that come and go; the C library's default
// serves them from its heap once a few were freed (its mmap threshold grows), and that heap
// keeps the high-water mark of every picture ever held. With a fixed threshold each such
// block is mapped on its own and given back to the system when freed. Call once, first thing
// in main.
class HeapSettings {
public:
    static constexpr std::size_t LARGE_BLOCK = std::size_t{256} << 10;

    // False when the allocator refused the setting (the default then stays).
    static bool returnLargeBlocks(std::size_t threshold = LARGE_BLOCK);
};

}  // namespace vh
