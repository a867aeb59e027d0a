/*
 * Wraps one mallopt call, compiled in only for glibc.
 */
#include "platform/core/HeapTuning.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vh {

bool HeapTuning::apply() {
#if defined(__GLIBC__) && defined(M_MXFAST)
    // A size limit of 0 disables fast bins; mallopt returns 1 on success.
    return mallopt(M_MXFAST, 0) == 1;
#else
    return false;
#endif
}

}  // namespace vh
