/*
 * Takes a name from unknown, through pending_ while a worker holds its ticket, to sounds_, where
 * the result stays. queue makes the first move and find the second; a name that was not queued is
 * loaded within find itself. The worker runs only the static load, which touches no member, so
 * both maps stay with the calling thread.
 */
#include "game/sound/SoundLibrary.h"

#include "platform/archive/PackageFiles.h"
#include "platform/audio/WavDecoder.h"

namespace varnholt {

namespace {
// One worker: the sounds are few and small, and the images' workers share the cores.
constexpr int SOUND_WORKERS = 1;
}  // namespace

SoundLibrary::SoundLibrary(vh::PackageFiles& files) : files_(files) {}

SoundLibrary::~SoundLibrary() = default;

std::string SoundLibrary::fileOf(std::string_view qualifiedName) {
    return "sounds/" + std::string(qualifiedName) + ".wav";
}

vh::Ref<vh::SoundBuffer> SoundLibrary::load(const std::optional<std::filesystem::path>& place, const std::string& file) {
    if (!place) return nullptr;
    auto bytes = vh::PackageFiles::readFile(*place);
    // A refused path and a file that cannot be read both end as null, which find stores like a
    // sound.
    return bytes ? vh::WavDecoder::decode(bytes->data(), bytes->size(), file) : nullptr;
}

std::optional<std::filesystem::path> SoundLibrary::placeOf(const std::string& file) const {
    auto resolved = files_.resolve(file);
    if (!resolved) return std::nullopt;
    return resolved.value();
}

void SoundLibrary::queue(const std::string& qualifiedName) {
    // A name listed twice, or already found, costs no second decode.
    if (sounds_.count(qualifiedName) || pending_.count(qualifiedName)) return;
    const std::string file = fileOf(qualifiedName);
    // The path is checked here, on the game thread; the worker only reads and decodes.
    const std::optional<std::filesystem::path> place = placeOf(file);
    if (!worker_) worker_ = std::make_unique<vh::WorkerQueue<vh::Ref<vh::SoundBuffer>>>(SOUND_WORKERS, "sound decode");
    // place and file are copied into the task, since it may run after queue has returned.
    pending_.emplace(qualifiedName, worker_->add([place, file] { return load(place, file); }));
}

std::size_t SoundLibrary::decoding() const { return worker_ ? worker_->unfinished() : 0; }

vh::Ref<vh::SoundBuffer> SoundLibrary::find(const std::string& qualifiedName) {
    if (auto known = sounds_.find(qualifiedName); known != sounds_.end()) return known->second;
    vh::Ref<vh::SoundBuffer> sound;
    if (auto queued = pending_.find(qualifiedName); queued != pending_.end()) {
        sound = worker_->take(queued->second);
        // The ticket is used up, so its entry goes; the name moves on to sounds_ below.
        pending_.erase(queued);
    } else {
        const std::string file = fileOf(qualifiedName);
        sound = load(placeOf(file), file);
    }
    // Null is stored too: the lookup at the top tests for the entry, not for a sound.
    sounds_.emplace(qualifiedName, sound);
    return sound;
}

}  // namespace varnholt
