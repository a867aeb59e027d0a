#pragma once

#include "Synth.h"

#include <optional>
#include <string>

namespace vhtools {

// The recipes of the sound effects, one per name, chosen by what the game plays them
// for: slashes whoosh and ring, hits thud, coins chime, explosions rumble, power-ups
// climb. Names of one series (sword_slash_00 to 06, Killed1 to 9 ...) are variations
// of one recipe so that repeats do not sound identical.
class SoundEffects {
public:
    // The mixed and normalised effect, or nothing for a name without a recipe.
    static std::optional<Synth> render(const std::string& name);
};

}  // namespace vhtools
