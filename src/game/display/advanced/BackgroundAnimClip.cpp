#include "game/display/advanced/BackgroundAnimClip.h"

namespace varnholt {

vh::Ref<BackgroundAnimClip> BackgroundAnimClip::create(const vh::Ref<vh::MovieClip>& clip) {
    auto w = vh::make<BackgroundAnimClip>();
    w->clip = clip;
    if (clip) w->addChild(clip);
    return w;
}

void BackgroundAnimClip::stop() {
    MovieClip::stop();
    if (clip) clip->stop();
}

void BackgroundAnimClip::play() {
    MovieClip::play();
    if (clip) clip->play();
}

void BackgroundAnimClip::destroy() {
    if (auto* p = parent()) p->removeChild(this);
    clip.reset();
}

}  // namespace varnholt
