/*
 * Runs a countdown from a repeating frame task whose function owns the effect. Expiry, a lost
 * object and both bus events all end in stop(), which breaks that ownership and clears
 * canContinue, so later calls to pause, resume or stop do nothing.
 */
#include "game/display/effects/FlashWhenHit.h"

#include "game/BusEvents.h"
#include "game/EvntMed.h"

namespace varnholt {

vh::Ref<FlashWhenHit> FlashWhenHit::create(const vh::Ref<vh::DisplayObject>& object, int frames, int interval,
                                           bool) {
    vh::Ref<FlashWhenHit> f(new FlashWhenHit(object, frames, interval));
    // The repeat limit is only a backstop: with 16 frames and interval 3, step() ends the timer on
    // its sixth run, far below the limit of 19.
    f->task_ = FrameTask::create([self = f] { self->step(); }, true, 0, f->interval, frames + f->interval);
    auto& bus = EvntMed::inst();
    bus.addEventListener(BusEvents::DESTROY_ALL, f.get(), &FlashWhenHit::onClear);
    bus.addEventListener(BusEvents::DESTROY_ALL_CORE_CLIPS, f.get(), &FlashWhenHit::onClear);
    return f;
}

FlashWhenHit::FlashWhenHit(const vh::Ref<vh::DisplayObject>& object, int frames, int interval)
    : times(frames), interval(interval < 1 ? 1 : interval), object_(object) {}

FlashWhenHit::~FlashWhenHit() {
    if (task_) task_->setEnabled(false);
}

void FlashWhenHit::step() {
    if (object_.expired()) {
        stop();
        return;
    }
    times -= interval;
    lighted = !lighted;
    if (times <= 0) stop();
}

void FlashWhenHit::stopIt() {
    // The effect and its switched-off task still hold each other, so a paused timer stays alive.
    if (canContinue && task_) task_->setEnabled(false);
}

void FlashWhenHit::resume() {
    if (canContinue && task_) task_->setEnabled(true);
}

void FlashWhenHit::stop() {
    if (!canContinue) return;
    auto keep = weak_from_this().lock();
    canContinue = false;
    EvntMed::inst().removeListenersOf(this);
    if (task_) {
        task_->setEnabled(false);
        task_->ts = [] {};  // drops the captured self; an empty function would be put back
    }
    if (auto object = object_.lock()) object->setFilters({});
    object_.reset();
}

void FlashWhenHit::onClear(vh::Event&) { stop(); }

}  // namespace varnholt
