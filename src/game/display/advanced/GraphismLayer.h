#pragma once

#include "platform/display/Sprite.h"

namespace varnholt {

// A world container that tells the camera its layer level and parallax factor.
class GraphismLayer : public vh::Sprite {
public:
    GraphismLayer() { setX(0); setY(0); }

    int layerLevel = -1;
    // Parallax factor: the layer moves by this share of the main display's movement; 0 is
    // none.
    double percentMove = 0;
};

}  // namespace varnholt
