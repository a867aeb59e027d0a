#pragma once

namespace vh {

// The C library heap settings the game runs with, applied at the start of the process by the
// game's main and by every benchmark with a main of its own, so that both measure one heap.
class HeapTuning {
public:
    // Turns off glibc's fast bins: small freed blocks are merged with their free neighbours
    // at once instead of piling up until a large free consolidates them all. The end of a run
    // frees tens of thousands of small blocks in a row; with fast bins each free of a large
    // block swept the pile again, touching memory long out of cache, and the end took twice
    // as long per object at 10,000 objects as at 1,000. Steady frames are served by the
    // per-thread cache in front of the bins and are not slowed. Call once, before threads
    // start; does nothing on other C libraries (returns false).
    static bool apply();
};

}  // namespace vh
