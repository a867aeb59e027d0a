/*
 * Scales a clip's red, green and blue by a brightness that a frame tween drives, writing it to the
 * clip at each update. The tween's completion callback owns the effect, so natural completion,
 * stop() and a vanished clip all go through release(), which drops the tween and with it that
 * ownership.
 */
#include "game/display/effects/FlashFade.h"

#include "game/BusEvents.h"
#include "game/EvntMed.h"
#include "game/display/framer/FrameMaster.h"
#include "platform/tween/Easing.h"
#include "platform/tween/FrameTweens.h"

namespace varnholt {

vh::Ref<FlashFade> FlashFade::create(const vh::Ref<vh::DisplayObject>& clip, int frames, double brightness) {
    vh::Ref<FlashFade> f(new FlashFade(clip, frames, brightness));
    f->apply();
    FlashFade* raw = f.get();
    f->tween_ = vh::FrameTweens::to(
        [raw] { return raw->brightness; },
        [raw](double v) {
            raw->brightness = v;
            raw->apply();
        },
        frames, 1,
        vh::FrameTweenOptions()
            .mode(FrameMaster::GENERIC)
            .ease(vh::Easing::cubicOut)
            .onComplete([self = f] { self->release(); }),
        raw);
    auto& bus = EvntMed::inst();
    bus.addEventListener(BusEvents::DESTROY_ALL, raw, &FlashFade::onClear);
    bus.addEventListener(BusEvents::DESTROY_ALL_CORE_CLIPS, raw, &FlashFade::onClear);
    return f;
}

FlashFade::FlashFade(const vh::Ref<vh::DisplayObject>& clip, int frames, double brightness)
    : brightness(brightness), frames(frames), clip_(clip) {}

FlashFade::~FlashFade() {
    if (tween_) tween_->kill();
}

void FlashFade::apply() {
    auto clip = clip_.lock();
    if (!clip) {
        // During the first call from create() there is no tween yet, so a missing clip needs no
        // release.
        if (tween_) release();
        return;
    }
    vh::ColorTransform ct = clip->colorTransform();
    ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = brightness;
    clip->setColorTransform(ct);
}

void FlashFade::stop() {
    if (!tween_) return;
    // Dropping the tween can drop the last reference, so this one keeps the members valid until
    // release() returns.
    auto keep = shared_from_this();
    tween_->pause();
    brightness = 1;
    apply();
    release();
}

void FlashFade::release() {
    EvntMed::inst().removeListenersOf(this);
    // tween_ is emptied before kill(), so a nested release() finds nothing left to kill.
    if (auto t = std::move(tween_)) t->kill();
}

void FlashFade::onClear(vh::Event&) { stop(); }

}  // namespace varnholt
