#pragma once

namespace varnholt {

// The code classes of the run's effect symbols ("LifeBar", "PtsClip", "PtsClipCash",
// "PtsClipHealth", "MiniClip", "ExplosionVisX"), for the symbol library. Call before the
// symbol files are loaded.
class EffectClasses {
public:
    static void registerClasses();
};

}  // namespace varnholt
