/*
 * Sets four containers at fixed offsets and adds them in array order. Later children draw over
 * earlier ones, so reordering the array would restack the layers.
 */
#include "game/visual/LevelSprite.h"

namespace varnholt {

LevelSprite::LevelSprite()
    : bgLayer(vh::make<Background>()),
      layer2(vh::make<Background2>()),
      gameLayer(vh::make<vh::Sprite>()),
      effectsLayer(vh::make<vh::Sprite>()) {
    bgLayer->setX(-20);
    bgLayer->setY(100);
    layer2->setX(-30);
    layer2->setY(-510);
    gameLayer->setY(100);
    effectsLayer->setY(100);
    const vh::Ref<vh::DisplayObjectContainer> layers[] = {bgLayer, layer2, gameLayer, effectsLayer};
    for (const auto& layer : layers) {
        layer->setPointerEnabled(false);
        layer->setPointerChildren(false);
        addChild(layer);
    }
}

}  // namespace varnholt
