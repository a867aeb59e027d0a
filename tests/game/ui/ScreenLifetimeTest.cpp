#include <gtest/gtest.h>

#include <string>

#include "game/support/MenuStage.h"
#include "platform/tween/TimeTweens.h"
#include "platform/watch/PropertyWatcher.h"

using namespace varnholt;
using namespace varnholt::test;

namespace {

using ScreenLifetime = MenuStage;

// Every screen and pop-up of the menus, left in the middle of its life (timelines playing,
// watches placed, a tip sliding) the way the shell leaves it: disposed, taken off the display
// and dropped. Afterwards the records, the heart clock and the frames go on and reach none
// of them, and each is released.
TEST_F(ScreenLifetime, AScreenLeftMidAnimationIsNeverCalledAfterwards) {
    startReturning([](GameStats& s) { s.setCurPhysicalPower(2); });
    for (const char* name : {"HomePanel", "DetailPanel", "SettingPanel", "AchievementPanel", "PanelAlertPrompt",
                             "PanelPrompt", "PanelRegister", "PanelPowerShop", "PanelLoginReward", "HelpContentMC",
                             "HandClickMC"}) {
        SCOPED_TRACE(name);
        const std::size_t watchesBefore = vh::PropertyWatcher::runningCount();
        std::weak_ptr<vh::DisplayObject> weak;
        {
            auto screen = ScreenFactory::make(name);
            ASSERT_NE(screen, nullptr);
            weak = screen;
            shell->addChild(screen);
            ScreenFactory::showInfo(name, *screen, "提示");
            frames(7);
            vh::TimeTweens::advance(300);
            ScreenFactory::dispose(name, *screen);
            shell->removeChild(screen.get());
        }
        Global::gameStats->setCash(Global::gameStats->cash() + 10);
        Global::gameStats->setCurPhysicalPower(Global::gameStats->curPhysicalPower() == 2 ? 3 : 2);
        seconds(2);
        frames(3);
        vh::TimeTweens::advance(10000);
        EXPECT_TRUE(weak.expired());
        EXPECT_LE(vh::PropertyWatcher::runningCount(), watchesBefore) << "its watches ended with it";
    }
    vh::TimeTweens::clear();
}

}  // namespace
