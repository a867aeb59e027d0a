/*
 * Keeps a bar beside its owner through a frame task and shows life by scaling a child clip. The
 * owner is held weakly, so the bar does not keep it alive.
 */
#include "game/display/visualHelper/LifeBar.h"

namespace varnholt {

void LifeBar::init2(const vh::Ref<vh::DisplayObject>& owner) {
    toFollow = owner;
    CoreClip::init();
    // Places the bar at once instead of waiting for the task's first run.
    ffFollow();
    ftFollow = makeTask([this] { ffFollow(); });
    myBar = getChild<vh::TimelineClip>("bar");
    bar = myBar;
}

void LifeBar::update(double ratio, bool critical) {
    if (myBar) myBar->setScaleX(ratio);
    if (critical) {
        playFrom("flash");
        if (myBar) myBar->stopAt(2);
    } else {
        stopAt(1);
        if (myBar) myBar->stopAt(1);
    }
}

void LifeBar::ffFollow() {
    auto owner = toFollow.lock();
    if (!owner) {
        destroy();
        return;
    }
    setX(owner->x() + diffX);
    setY(owner->y() + diffY);
}

void LifeBar::setVisible(bool value) {
    CoreClip::setVisible(value);
    // Showing a bar that is no longer registered does not start the following again.
    if (ftFollow) ftFollow->setEnabled(value && registered());
    if (!value) stop();
}

void LifeBar::destroy() {
    if (ftFollow) {
        ftFollow->setEnabled(false);
        ftFollow.reset();
    }
    CoreClip::destroy();
}

}  // namespace varnholt
