#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/audio/SoundBuffer.h"
#include "platform/core/Ref.h"

namespace vh {
class PackageFiles;
}

namespace varnholt {

// The game's sounds by qualified asset name: "swc.sound.title" is the file
// "sounds/swc.sound.title.wav" of the application package, decoded once and kept.
//
// find() reads and decodes a sound the first time it is asked for (a few ms for a music
// track, on the game thread); preload() does that for a list of names at start-up so that no
// frame pays for it. A name without a WAV file gives null (the caller reports it) and is
// not looked for again; a file that is not a WAV the decoder reads says so on stderr.
class SoundLibrary {
public:
    explicit SoundLibrary(vh::PackageFiles& files);

    vh::Ref<vh::SoundBuffer> find(const std::string& qualifiedName);
    // Every name that starts with "swc.sound.", others skipped.
    template <class Names>
    void preload(const Names& names) {
        for (std::string_view name : names)
            if (name.starts_with("swc.sound.")) find(std::string(name));
    }

    static std::string fileOf(std::string_view qualifiedName);

private:
    vh::PackageFiles& files_;
    std::unordered_map<std::string, vh::Ref<vh::SoundBuffer>> sounds_;
};

}  // namespace varnholt
