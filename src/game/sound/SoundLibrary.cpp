#include "game/sound/SoundLibrary.h"

#include "platform/archive/PackageFiles.h"
#include "platform/audio/WavDecoder.h"

namespace varnholt {

SoundLibrary::SoundLibrary(vh::PackageFiles& files) : files_(files) {}

std::string SoundLibrary::fileOf(std::string_view qualifiedName) {
    return "sounds/" + std::string(qualifiedName) + ".wav";
}

vh::Ref<vh::SoundBuffer> SoundLibrary::find(const std::string& qualifiedName) {
    if (auto known = sounds_.find(qualifiedName); known != sounds_.end()) return known->second;
    vh::Ref<vh::SoundBuffer> sound;
    const std::string file = fileOf(qualifiedName);
    if (auto place = files_.resolve(file)) {
        if (auto bytes = vh::PackageFiles::readFile(place.value()))
            sound = vh::WavDecoder::decode(bytes->data(), bytes->size(), file);
    }
    sounds_.emplace(qualifiedName, sound);
    return sound;
}

}  // namespace varnholt
