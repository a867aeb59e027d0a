/*
 * Scrolls the back wall and the side walls downward by steps derived from one global speed. Each
 * ffScroll moves its own container first and then hands over to ScrollingBg::ffScroll. Both walls
 * share rawStep and differ in how much of the step above 5 they keep.
 */
#include "game/visual/background/Background.h"

#include <cmath>

#include "game/gameplay/ui/Launcher.h"
#include "game/management/GameplayMain.h"
#include "game/visual/background/Layer1.h"

namespace varnholt {

namespace {
constexpr int GENTLE_STEP = 5;
// Below y 450 of the scroller the launch meter is out of sight.
constexpr double LAUNCHER_GONE_Y = 450;
constexpr double SIDE_WALL_SPEED = 1.2;

int rawStep(double s) { return int(s * 0.25 + std::sqrt(s * 0.75)); }
// At speed 48 the raw step is 12 + 6 = 18. The back wall gets int(5 + 13 * 0.4) = 10, the side
// walls int(5 + 13 * 0.5) = 11, which then moves them 13.2 units.
int compress(int step, double share) { return step > GENTLE_STEP ? int(GENTLE_STEP + (step - GENTLE_STEP) * share) : step; }
}  // namespace

Background::Background() : panel1(vh::make<BgPanel1>()), panel2(vh::make<BgPanel2>()) {
    panel1->setY(-1090);
    panel2->setY(-610);
    addChild(panel1);
    addChild(panel2);
    if (auto& launcher = Launcher::getInstance()) {
        launcher->setX(11);
        launcher->setY(608);
        // Added after the panel's constructor has placed its picture, so the meter draws over it.
        panel2->addChild(launcher);
    }
}

int Background::stepFor(double globalSpeed) { return compress(rawStep(globalSpeed), 0.4); }

void Background::ffScroll() {
    setY(y() + stepFor(GameplayMain::globalSpeed));
    if (y() > LAUNCHER_GONE_Y && Launcher::instance && Launcher::instance->visible()) Launcher::instance->hide();
    ScrollingBg::ffScroll();
}

Background2::Background2() {
    auto panel1 = vh::make<Layer1>(PANEL_WIDTH, PANEL_HEIGHT);
    auto panel2 = vh::make<Layer1>(PANEL_WIDTH, PANEL_HEIGHT);
    panel2->setY(-1193);
    addChild(panel1);
    addChild(panel2);
}

int Background2::stepFor(double globalSpeed) { return compress(rawStep(globalSpeed), 0.5); }

void Background2::ffScroll() {
    setY(y() + stepFor(GameplayMain::globalSpeed) * SIDE_WALL_SPEED);
    ScrollingBg::ffScroll();
}

}  // namespace varnholt
