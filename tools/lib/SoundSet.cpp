/*
 * Joins the catalogue to the two renderers and the WAV writer: each entry is rendered, converted
 * to 16-bit samples and written under its own file name.
 */
#include "SoundSet.h"

#include "MusicLoops.h"
#include "SoundEffects.h"
#include "WavFile.h"

namespace vhtools {

std::optional<Synth> SoundSet::render(const SoundSpec& spec) {
    // LoopingEffect goes the same way as Effect; just Music has its own renderer.
    return spec.kind == SoundKind::Music ? MusicLoops::render(spec.name) : SoundEffects::render(spec.name);
}

// Stops at the first failure and leaves files already written in place. A null error pointer is
// accepted for a missing recipe.
bool SoundSet::writeAll(const std::string& dir, std::string* error) {
    for (const auto& spec : SoundCatalog::all()) {
        auto s = render(spec);
        if (!s) {
            if (error) *error = "no recipe for \"" + spec.name + "\"";
            return false;
        }
        if (!WavFile::write(dir + "/" + spec.fileName(), s->pcm(), Synth::kRate, 1, error)) return false;
    }
    return true;
}

}  // namespace vhtools
