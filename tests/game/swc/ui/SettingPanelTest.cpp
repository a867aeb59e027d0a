/*
 * Checks the settings panel: its two switches, their press feedback, and the pausing of a run
 * beneath it. A tap on a switch changes `Global::settings`, the label drawn on it and the saved
 * record. `musicBtn` flips the `music` flag, which governs the sound effects, while `soundBtn`
 * flips `sfx`, which governs the background music.
 */
#include <gtest/gtest.h>

#include "game/gameplay/controllable/MainChar.h"
#include "game/swc/ui/SettingPanelParent.h"
#include "game/support/MenuStage.h"
#include "platform/timeline/TimelineClip.h"

using namespace varnholt;
using namespace varnholt::test;

namespace {

struct Settings : MenuStage {
    SettingPanelParent& open() {
        shell->addPanel(Varnholt::PANEL_SETTING);
        auto* s = screen<SettingPanelParent>(Varnholt::PANEL_SETTING);
        EXPECT_NE(s, nullptr);
        return *s;
    }
    // The label belongs to a clip inside the button, not to the button: `look` names that child,
    // such as `musicMc` in `musicBtn`. The casts are to references, so a part of another type
    // throws and the test fails.
    static std::string label(const SettingPanelParent& s, const char* button, const char* look) {
        auto& b = dynamic_cast<const vh::DisplayObjectContainer&>(part(s, button));
        return dynamic_cast<const vh::TimelineClip&>(part(b, look)).currentLabel();
    }
    // A new object filled from the store, so a flag that was changed only in memory is caught.
    static vh::Ref<SettingsParam> stored() {
        auto s = vh::make<SettingsParam>();
        s->load();
        return s;
    }
};

TEST_F(Settings, FlipBothReopenAndTheMusicFollows) {
    startReturning();
    // A track has to be current before the switches are tapped, since the checks below read
    // `currentBGM()`.
    SoundManager::addBGM("title");
    SoundManager::resumeBGM();
    auto* s = &open();
    EXPECT_EQ(label(*s, "musicBtn", "musicMc"), "ON");
    EXPECT_EQ(label(*s, "soundBtn", "bgSoundMc"), "ON");

    tapPart(part(*s, "musicBtn"));
    EXPECT_EQ(label(*s, "musicBtn", "musicMc"), "OFF");
    EXPECT_FALSE(Global::settings->music);
    EXPECT_FALSE(stored()->music) << "saved at once";
    // With `music` off, `addSound` gives 0 instead of starting a sound.
    EXPECT_EQ(SoundManager::addSound("metallic_button_click_03"), 0) << "effects are off";

    auto& switchLook = dynamic_cast<vh::DisplayObjectContainer&>(part(*s, "soundBtn"));
    tapPart(part(switchLook, "bgSoundMc"));  // the switch's own look takes the tap as well
    EXPECT_EQ(label(*s, "soundBtn", "bgSoundMc"), "OFF");
    EXPECT_FALSE(Global::settings->sfx);
    EXPECT_FALSE(stored()->sfx);
    EXPECT_FALSE(SoundManager::currentBGM()->isPlaying) << "the music stopped";

    tapPart(part(*s, "closeBtn"));
    EXPECT_EQ(shell->panel(Varnholt::PANEL_SETTING), nullptr);
    // The close took away the panel `s` pointed to, so the pointer is renewed before its next use.
    s = &open();
    EXPECT_EQ(label(*s, "musicBtn", "musicMc"), "OFF") << "the state is kept";
    EXPECT_EQ(label(*s, "soundBtn", "bgSoundMc"), "OFF");
    tapPart(part(*s, "soundBtn"));
    EXPECT_TRUE(Global::settings->sfx);
    EXPECT_TRUE(SoundManager::currentBGM()->isPlaying) << "the music resumes";
    tapPart(part(*s, "commentBtn"));
    tapPart(part(*s, "serviceBtn"));
    EXPECT_NE(shell->panel(Varnholt::PANEL_SETTING), nullptr) << "those take the tap and do nothing";
}

TEST_F(Settings, SwitchButtonsGivePressFeedback) {
    startReturning();
    auto& s = open();
    auto& button = dynamic_cast<vh::TimelineClip&>(part(s, "musicBtn"));
    vh::Rectangle r = button.getBounds(nullptr);
    // The press point lies 20 units in from the button's top left corner; (10, 10) below is a
    // point off the button.
    stage->pointerMove(r.x + 20, r.y + 20);
    stage->pointerDown(r.x + 20, r.y + 20);
    EXPECT_EQ(button.currentFrame(), 2);
    stage->pointerMove(10, 10);
    EXPECT_EQ(button.currentFrame(), 1) << "leaving the button";
    // The press began on the button but ends off it, so the switch must not flip.
    stage->pointerUp(10, 10);
    EXPECT_EQ(label(s, "musicBtn", "musicMc"), "ON") << "no click";
    stage->pointerMove(r.x + 20, r.y + 20);
    EXPECT_TRUE(stage->wantsHandCursorNow());
}

TEST_F(Settings, OverARunItPausesAndClosingResumes) {
    startReturning();
    auto knight = vh::make<MainChar>();
    // This static takes a bare pointer, so it is cleared at the end of the test, before the knight
    // it points to is gone.
    MainChar::instance = knight.get();
    knight->inGame = true;
    auto& s = open();
    EXPECT_EQ(count("pauseGameplay"), 1);
    tapPart(part(s, "closeBtn"));
    EXPECT_EQ(count("resumeGameplay"), 1);
    knight->inGame = false;  // a knight not in play (the launch, a cut-scene): nothing paused
    tapPart(part(open(), "closeBtn"));
    // Both counts are still 1 from the first round, so the second added no call of either kind.
    EXPECT_EQ(count("pauseGameplay"), 1);
    EXPECT_EQ(count("resumeGameplay"), 1);
    MainChar::instance = nullptr;
}

}  // namespace
