/*
 * Shows a timeline clip through a bitmap avatar and falls back to the clip itself when the
 * avatar's init fails, with av left null as the mark of that case.
 */
#include "game/display/advanced/BackgroundAnimClip.h"

namespace varnholt {

vh::Ref<BackgroundAnimClip> BackgroundAnimClip::create(const vh::Ref<vh::TimelineClip>& clip) {
    auto w = vh::make<BackgroundAnimClip>();
    w->clip = clip;
    if (!clip) return w;
    w->addChild(clip);
    clip->setVisible(false);
    w->av = vh::make<Avatar>();
    if (w->av->init(*clip)) {
        w->av->vh::DisplayObject::setVisible(true);
    } else {
        w->av.reset();
        clip->setVisible(true);
    }
    return w;
}

void BackgroundAnimClip::setVisible(bool value) {
    if (av) av->vh::DisplayObject::setVisible(value);
    else CoreClip::setVisible(value);
}

bool BackgroundAnimClip::visible() const { return av ? av->vh::DisplayObject::visible() : CoreClip::visible(); }

void BackgroundAnimClip::stop() {
    if (clip) clip->stop();
    CoreClip::stop();
}

void BackgroundAnimClip::play() {
    CoreClip::play();
    if (clip) clip->play();
}

void BackgroundAnimClip::destroy() {
    CoreClip::destroy();
    clip.reset();
    // av is emptied before the avatar's own destroy runs, so a call that comes back here in the
    // meantime finds no avatar.
    if (auto a = std::move(av)) a->destroy();
}

}  // namespace varnholt
