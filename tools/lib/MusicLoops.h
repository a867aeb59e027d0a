#pragma once

#include "Synth.h"

#include <optional>
#include <string>

namespace vhtools {

// The three background tracks as short loops: "title" (a bright march in C major),
// "level1Calm" (a calm A-minor arpeggio for the dungeon) and "level2Calm" (bells in
// E minor for the crystal halls). Each loop is a whole number of bars at a tempo whose
// beat is a whole number of samples, mixed in loop mode, so it repeats without a seam.
class MusicLoops {
public:
    static std::optional<Synth> render(const std::string& name);
};

}  // namespace vhtools
