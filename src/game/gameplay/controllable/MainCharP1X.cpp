/*
 * Builds the drawn knight on top of MainChar: registerClass lets the class factory make him by
 * name, and onSymbolBuilt scales him and attaches his frame scripts after the base set-up.
 */
#include "game/gameplay/controllable/MainCharP1X.h"

#include <string>

#include "platform/symbols/ClassFactory.h"

namespace varnholt {

namespace {
constexpr double SCALE = 0.7;
}

void MainCharP1X::registerClass() {
    vh::ClassFactory::registerClass(CLASS_NAME, [] { return vh::make<MainCharP1X>(); });
}

void MainCharP1X::onSymbolBuilt() {
    MainChar::onSymbolBuilt();
    setScaleX(SCALE);
    setScaleY(SCALE);
    for (int frame : {2, 4, 6}) setFrameScript(frame, [this] { stop(); });
    for (int look = 1; look <= LOOKS + 1; ++look) addBlockScripts(look);
    setFrameScript(TAIL_END, [this] { stop(); });
}

// A block that would run past the clip's last frame gets no scripts, so art that ends at frame 523
// skips look 8, whose block reaches frame 596.
void MainCharP1X::addBlockScripts(int look) {
    const int first = blockStart(look);
    if (first + BLOCK - 1 > totalFrames()) return;
    for (int r : STOPS) {
        if (look == LOOKS && r > 67) continue;
        setFrameScript(first + r - 1, [this] { stop(); });
    }
    const std::string rocketLabel = "rocket" + std::to_string(look);
    setFrameScript(first + ROCKET_LOOP - 1, [this, rocketLabel] { playFrom(rocketLabel); });
    for (int r : REFRESHES) setFrameScript(first + r - 1, [this] { redrawEffect(); });
}

}  // namespace varnholt
