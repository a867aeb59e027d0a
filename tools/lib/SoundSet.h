#pragma once

#include "SoundCatalog.h"
#include "Synth.h"

#include <optional>
#include <string>

namespace vhtools {

// Renders every sound of the catalogue and writes them as mono 16-bit 44100 Hz WAV files.
class SoundSet {
public:
    static std::optional<Synth> render(const SoundSpec& spec);
    // Writes <dir>/<spec.fileName()> for every sound; false and `error` on failure.
    static bool writeAll(const std::string& dir, std::string* error);
};

}  // namespace vhtools
