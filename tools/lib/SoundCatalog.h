#pragma once

#include <string>
#include <vector>

namespace vhtools {

enum class SoundKind {
    Effect,         // played once
    LoopingEffect,  // an effect the game plays with its loop flag
    Music,          // a background track, played with many loops
};

struct SoundSpec {
    std::string name;  // what the game passes to addSound / addBGM
    SoundKind kind;

    // "swc.sound." + name: the asset class name of the sound.
    std::string assetName() const { return "swc.sound." + name; }
    // The file under assets/sounds/: the asset class name + ".wav".
    std::string fileName() const { return assetName() + ".wav"; }
};

// Every sound of the game, effects and music.
class SoundCatalog {
public:
    static const std::vector<SoundSpec>& all();
    static const SoundSpec* find(const std::string& name);
};

}  // namespace vhtools
