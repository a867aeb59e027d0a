#pragma once

#include "game/visual/background/Background.h"
#include "platform/display/Sprite.h"

namespace varnholt {

// The layer stack of one run, bottom to top: the back wall, the side walls, the game layer
// (knight, monsters, particles) and the effects layer (life bars, labels). Nothing in it
// takes pointer input.
class LevelSprite : public vh::Sprite {
public:
    LevelSprite();

    vh::Ref<Background> bgLayer;
    vh::Ref<Background2> layer2;
    vh::Ref<vh::Sprite> gameLayer;
    vh::Ref<vh::Sprite> effectsLayer;
};

}  // namespace varnholt
