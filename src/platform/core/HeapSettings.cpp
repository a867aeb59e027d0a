#include "platform/core/HeapSettings.h"

#include <malloc.h>

namespace vh {

bool HeapSettings::returnLargeBlocks(std::size_t threshold) {
    // Setting the threshold also stops glibc from raising it as blocks are freed.
    return ::mallopt(M_MMAP_THRESHOLD, static_cast<int>(threshold)) == 1;
}

}  // namespace vh
