#pragma once

#include <cstdint>

namespace vh {

class Stage;

// The last stage of a display frame: draws the stage somewhere (a window, or an offscreen
// picture written to disk). Called once per frame after the stage has advanced; a headless
// presenter may skip the frames it does not write.
class Presenter {
public:
    virtual ~Presenter() = default;
    virtual void present(Stage& stage, std::uint64_t frame) = 0;
};

}  // namespace vh
