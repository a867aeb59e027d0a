#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/audio/SoundBuffer.h"
#include "platform/core/Ref.h"
#include "platform/core/WorkerQueue.h"

namespace vh {
class PackageFiles;
}

namespace varnholt {

// The game's sounds by qualified asset name: "swc.sound.title" is the file
// "sounds/swc.sound.title.wav" of the application package, decoded once and kept.
//
// find() reads and decodes a sound the first time it is asked for (a few ms for a music
// track, on the game thread); preload() queues that for a list of names at start-up on a
// background worker, so that neither start-up nor a frame of play waits for it: find() of a
// name still decoding takes it from the worker (or decodes it at once when the worker has not
// started it). A name without a WAV file gives null (the caller reports it) and is not looked
// for again; a file that is not a WAV the decoder reads says so on stderr.
class SoundLibrary {
public:
    explicit SoundLibrary(vh::PackageFiles& files);
    ~SoundLibrary();

    vh::Ref<vh::SoundBuffer> find(const std::string& qualifiedName);
    // Every name that starts with "swc.sound.", others skipped.
    template <class Names>
    void preload(const Names& names) {
        for (std::string_view name : names)
            if (name.starts_with("swc.sound.")) queue(std::string(name));
    }
    // Sounds queued by preload whose decoding has not ended yet.
    std::size_t decoding() const;

    static std::string fileOf(std::string_view qualifiedName);

private:
    void queue(const std::string& qualifiedName);
    // The file's place in the package, or nothing when it is refused.
    std::optional<std::filesystem::path> placeOf(const std::string& file) const;
    // Reads and decodes one file of the package; any thread.
    static vh::Ref<vh::SoundBuffer> load(const std::optional<std::filesystem::path>& place, const std::string& file);

    vh::PackageFiles& files_;
    std::unordered_map<std::string, vh::Ref<vh::SoundBuffer>> sounds_;
    std::unordered_map<std::string, std::size_t> pending_;  // name to its worker ticket
    std::unique_ptr<vh::WorkerQueue<vh::Ref<vh::SoundBuffer>>> worker_;
};

}  // namespace varnholt
