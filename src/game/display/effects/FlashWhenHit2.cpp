/*
 * Blinks a clip by toggling its visibility or colours from a repeating frame task until the count
 * runs out. The last step and a bus clear restore the look at once through finish() and then
 * end(), while stop() leaves that pair to a delayed task. The functions of both tasks own the
 * effect, and end() empties them to let it go.
 */
#include "game/display/effects/FlashWhenHit2.h"

#include "game/BusEvents.h"
#include "game/EvntMed.h"

namespace varnholt {

vh::Ref<FlashWhenHit2> FlashWhenHit2::create(const vh::Ref<vh::DisplayObject>& clip, int frames, int interval,
                                             bool transparent) {
    vh::Ref<FlashWhenHit2> f(new FlashWhenHit2(clip, frames, interval, transparent));
    if (clip) clip->setColorTransform(f->bright);
    f->task_ = FrameTask::create([self = f] { self->step(); }, true, 0, interval, frames + interval);
    auto& bus = EvntMed::inst();
    bus.addEventListener(BusEvents::DESTROY_ALL, f.get(), &FlashWhenHit2::onClear);
    bus.addEventListener(BusEvents::DESTROY_ALL_CORE_CLIPS, f.get(), &FlashWhenHit2::onClear);
    return f;
}

FlashWhenHit2::FlashWhenHit2(const vh::Ref<vh::DisplayObject>& clip, int frames, int interval, bool transparent)
    : times(frames), interval(interval < 1 ? 1 : interval), transparent(transparent), clip_(clip) {}

FlashWhenHit2::~FlashWhenHit2() {
    if (task_) task_->setEnabled(false);
    if (final_) final_->setEnabled(false);
}

void FlashWhenHit2::step() {
    auto clip = clip_.lock();
    if (!clip) {
        end();
        return;
    }
    // With 4 frames and interval 1, the steps show the clip lit at 3, unlit at 2, lit at 1 and
    // restore it at 0.
    times -= interval;
    if (times > 0) {
        lighted = !lighted;
        if (lighted) {
            clip->setVisible(true);
            if (!transparent) clip->setColorTransform(bright);
        } else if (transparent) {
            clip->setVisible(false);
        } else {
            clip->setColorTransform(normal);
        }
        return;
    }
    finish();
    end();
}

void FlashWhenHit2::finish() {
    if (auto clip = clip_.lock()) {
        clip->setVisible(true);
        clip->setColorTransform(normal);
        clip->setAlpha(1);
    }
}

void FlashWhenHit2::stop() {
    if (ended_ || final_) return;
    if (task_) task_->setEnabled(false);
    times = 0;
    // A set final_ makes further stop() calls return early, and the captured reference keeps the
    // effect alive until the delayed restore.
    final_ = DelayedTask::create([self = shared_from_this()] {
        self->finish();
        self->end();
    });
}

void FlashWhenHit2::onClear(vh::Event&) {
    // end() empties the functions that may hold the last references, so this one must outlive it.
    auto keep = shared_from_this();
    finish();
    end();
}

void FlashWhenHit2::end() {
    ended_ = true;
    EvntMed::inst().removeListenersOf(this);
    if (task_) {
        task_->setEnabled(false);
        task_->ts = [] {};  // drops the captured self; an empty function would be put back
    }
    if (final_) {
        final_->setEnabled(false);
        final_->ts = [] {};  // drops the captured self; an empty function would be put back
    }
}

}  // namespace varnholt
