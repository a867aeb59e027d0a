#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/GameBoot.h"
#include "platform/app/CommandLine.h"

#include "platform/crypto/Base64.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/Keyboard.h"
#include "platform/store/Json.h"
#include "game/support/ShellStage.h"

using namespace varnholt;
using namespace varnholt::test;
using Strings = std::vector<std::string>;

namespace {

// ShellStage with helpers for the Android logo and the back key.
struct Shell : ShellStage {
    // Called before start(), since the shell chooses its opening there: with this manufacturer it
    // begins with the logo and holds the music until the logo has ended.
    void android() {
        SystemUtil::DeviceFacts facts;
        facts.manufacturer = "Android Linux";
        SystemUtil::setDeviceFacts(facts);
        addLogo();
    }
    // Null once the logo has left the shell. The pointer is raw and owned by the display list, so
    // callers fetch it again after each frame instead of keeping it.
    vh::TimelineClip* logo() {
        for (int i = 0; i < shell->numChildren(); ++i)
            if (shell->getChildAt(i)->name() == "LogoMC")
                return dynamic_cast<vh::TimelineClip*>(shell->getChildAt(i).get());
        return nullptr;
    }
    // True when the shell has handled the key itself, which keeps the platform from closing the
    // application.
    bool back() { return stage->keyDown(vh::Keyboard::BACK); }
};

}  // namespace

TEST_F(Shell, StartUpMakesTheRecordsTheModesAndBothControllersBeforeAnyScreen) {
    start();
    EXPECT_EQ(Varnholt::instance(), shell.get());
    // The later checks read through these globals, so the test stops here if one is missing.
    ASSERT_TRUE(Global::gameStats && Global::settings && Global::fpi && Varnholt::gameplayMain);
    EXPECT_EQ(Global::stg, stage.get());
    EXPECT_EQ(FrameMaster::instance().currentMode(), "interface");
    EXPECT_EQ(MissionsManager::missionsList.size(), 71u);
    EXPECT_EQ(AchievementsManager::achievementsList.size(), 6u);
    EXPECT_EQ(MissionsManager::chosenMissions.size(), 3u);
    // The first frame loads nothing; nothing is shown before the archive is there.
    frame();
    EXPECT_TRUE(madeScreens().empty());
    EXPECT_EQ(stage->frameRate(), Varnholt::FRAME_RATE);
}

TEST_F(Shell, WithoutALogoTheTitleTheMusicAndTheFirstStartFollowTheArchive) {
    start();
    frames(2);
    EXPECT_TRUE(madeScreens().empty());
    EXPECT_EQ(bgm(), "");
    // Waiting only lets the reads finish; the frame after it hands the archive to the shell, which
    // then makes the title, starts the music and, on a first start, opens the cinematic.
    files->waitForReads();
    frame();
    EXPECT_EQ(madeScreens(), (Strings{"HomePanel", "CinematicsUI"}));
    EXPECT_EQ(bgm(), "title");
    EXPECT_EQ(shell->curPanel, Varnholt::PANEL_HOME);
    // The cinematic runs at the slow rate, and cinematicsComplete() has to put the full rate back.
    EXPECT_EQ(stage->frameRate(), Varnholt::SLOW_FRAME_RATE);
    // The cinematic's last frame ends it: full speed, then the registration.
    shell->cinematicsComplete();
    EXPECT_EQ(stage->frameRate(), Varnholt::FRAME_RATE);
    EXPECT_EQ(madeScreens(), (Strings{"HomePanel", "CinematicsUI", "PanelRegister"}));
    // Twenty frames are more than the reward's delay of ten, so its absence shows that a first
    // start gets no daily check before registration.
    frames(20);
    EXPECT_EQ(count("make PanelLoginReward"), 0);
}

TEST_F(Shell, AMissingCinematicEndsAtOnce) {
    // With no cinematic to play there is no last frame to end it, so the shell must finish the
    // step itself; otherwise the game would stay at the slow rate and never reach the
    // registration.
    ScreenFactory::remove("CinematicsUI");
    start();
    loadArchive();
    EXPECT_EQ(madeScreens(), (Strings{"HomePanel", "PanelRegister"}));
    EXPECT_EQ(stage->frameRate(), Varnholt::FRAME_RATE);
}

TEST_F(Shell, OnAndroidAnArchiveLoadedFirstPutsTheTitleUnderTheLogoAndTheMusicWaitsForItsEnd) {
    android();
    start();
    EXPECT_EQ(stage->frameRate(), Varnholt::SLOW_FRAME_RATE);
    loadArchive();
    EXPECT_EQ(madeScreens(), (Strings{"LogoMC", "HomePanel"}));
    // Children are listed from bottom to top: the title is already there, covered by the logo.
    EXPECT_EQ(shellChildren(), (Strings{"HomePanel", "LogoMC"}));
    EXPECT_EQ(bgm(), "");
    while (logo() && logo()->currentFrame() < Varnholt::LOGO_LAST_FRAME) frame();
    // Reaching the last frame removes the logo. With the archive already in, the music and the
    // cinematic follow in that same frame.
    EXPECT_EQ(logo(), nullptr);
    EXPECT_EQ(bgm(), "title");
    EXPECT_EQ(madeScreens(), (Strings{"LogoMC", "HomePanel", "CinematicsUI"}));
}

TEST_F(Shell, OnAndroidALogoEndedFirstShowsTheTitleAndTheMusicWaitsForTheArchive) {
    android();
    // Holds the archive back while frames go on, so that the logo reaches its end first.
    deliverReads = false;
    start();
    // Two frames more than the logo has, to show that it stops on its last frame and stays up
    // while the archive is missing.
    frames(Varnholt::LOGO_LAST_FRAME + 2);
    EXPECT_EQ(madeScreens(), (Strings{"LogoMC", "HomePanel"}));
    EXPECT_EQ(shellChildren(), (Strings{"HomePanel", "LogoMC"}));
    EXPECT_EQ(logo()->currentFrame(), Varnholt::LOGO_LAST_FRAME);
    EXPECT_EQ(bgm(), "");
    deliverReads = true;
    files->waitForReads();
    frame();
    // The archive was the last thing awaited: its frame removes the logo and starts the music, and
    // the title made earlier is used again.
    EXPECT_EQ(logo(), nullptr);
    EXPECT_EQ(bgm(), "title");
    EXPECT_EQ(count("make HomePanel"), 1);
}

TEST_F(Shell, AReturningPlayerGetsTheDailyCheckAndItsRewardTenFramesLater) {
    // An unchanged stored record is enough to make this a returning player, who gets neither
    // cinematic nor registration.
    storePlayer([](GameStats&) {});
    start();
    loadArchive();
    EXPECT_EQ(madeScreens(), (Strings{"HomePanel"}));
    // The frame that delivered the archive counts as the first of the ten.
    frames(Varnholt::LOGIN_REWARD_DELAY - 2);
    EXPECT_EQ(count("make PanelLoginReward"), 0);
    frame();
    EXPECT_EQ(count("make PanelLoginReward"), 1);
    // The last child is the topmost, so the reward lies over the title.
    EXPECT_EQ(shellChildren().back(), "PanelLoginReward");
}

TEST_F(Shell, RegistrationSendsTheNameClearsTheFirstStartAndRunsTheDailyCheck) {
    start();
    loadArchive();
    // A name outside ASCII shows that the text survives both the JSON and the Base64 step.
    Global::gameStats->userName = "骑士";
    shell->registerUserName();
    EXPECT_FALSE(Global::gameStats->firstPlay);
    // Read from the store as well as from memory, because the next start goes by what was saved.
    EXPECT_FALSE(Saver::load("userData")->find("firstPlay")->asBoolean(true));
    shell->recordDistance(1234);
    ASSERT_EQ(http.requests().size(), 2u);
    for (const auto& r : http.requests())
        EXPECT_EQ(r.url.rfind("http://game.test:8080/Quillmere/UsersRegister.jsp?r=", 0), 0u) << r.url;
    // Undoes the encoding of request `i`: its one field, jsonData, holds Base64 of a JSON object.
    // Text that cannot be decoded ends as an empty StoreValue, so the field checks below cannot
    // pass on it.
    auto sent = [&](int i) {
        const auto& fields = http.requests()[i].fields;
        EXPECT_EQ(fields.size(), 1u);
        EXPECT_EQ(fields.at(0).first, "jsonData");
        auto text = vh::Base64::decode(fields.at(0).second);
        EXPECT_TRUE(text);
        return vh::Json::decode(text.value_or("")).value.value_or(vh::StoreValue());
    };
    auto first = sent(0), second = sent(1);
    EXPECT_EQ(first.find("userName")->asText(), "骑士");
    EXPECT_EQ(first.find("deviceId")->asText(), SystemUtil::DeviceID());
    // Registration and distance go to the same address; the Fraction field, which carries the
    // distance, tells them apart.
    EXPECT_EQ(first.find("Fraction"), nullptr);
    EXPECT_EQ(second.find("Fraction")->asNumber(), 1234);
    // The daily check that a returning player gets at start begins here with the registration,
    // after the same delay.
    frames(Varnholt::LOGIN_REWARD_DELAY);
    EXPECT_EQ(count("make PanelLoginReward"), 1);
}

TEST_F(Shell, NumberedScreensFollowTheirRules) {
    start();
    // A second pause screen is never made while one is shown.
    shell->addPanel(Varnholt::PANEL_GAMEPAUSE);
    shell->addPanel(Varnholt::PANEL_GAMEPAUSE);
    EXPECT_EQ(count("make PausePanel"), 1);
    EXPECT_EQ(shell->curPanel, Varnholt::PANEL_GAMEPAUSE);
    // Another screen of a number still shown replaces it: the old one is disposed first.
    shell->addPanel(Varnholt::PANEL_DETAIL);
    // Held from before the replacement, so that its removal from the display list can be checked
    // afterwards.
    auto first = shell->panel(Varnholt::PANEL_DETAIL);
    shell->addPanel(Varnholt::PANEL_DETAIL);
    EXPECT_EQ(count("make DetailPanel"), 2);
    EXPECT_EQ(count("dispose DetailPanel"), 1);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(shellChildren(), (Strings{"PausePanel", "DetailPanel"}));
    shell->removePanel(Varnholt::PANEL_DETAIL);
    EXPECT_EQ(count("dispose DetailPanel"), 2);
    EXPECT_EQ(shellChildren(), (Strings{"PausePanel"}));
    EXPECT_EQ(shell->panel(Varnholt::PANEL_DETAIL), nullptr);
    // Removing a screen sets curPanel to 0; it does not go back to the pause screen, which is
    // still shown.
    EXPECT_EQ(shell->curPanel, 0);
    // Removing a screen that is not shown only clears curPanel.
    shell->addPanel(Varnholt::PANEL_HOME);
    shell->removePanel(Varnholt::PANEL_GAMEOVER);
    EXPECT_EQ(shell->curPanel, 0);
    // The title is still on display although curPanel is 0, so curPanel alone does not tell
    // whether a screen is shown.
    EXPECT_NE(shell->panel(Varnholt::PANEL_HOME)->parent(), nullptr);
    // The boss-killed card has no dispose.
    shell->addPanel(Varnholt::PANEL_KILLED_BOSS_PANEL);
    EXPECT_TRUE(shell->unLockContentPanelShown());
    shell->removePanel(Varnholt::PANEL_KILLED_BOSS_PANEL);
    EXPECT_EQ(count("dispose UnLockContentPanel"), 0);
    EXPECT_FALSE(shell->unLockContentPanelShown());
    // Another number only sets curPanel.
    shell->addPanel(12);
    EXPECT_EQ(shell->curPanel, 12);
}

TEST_F(Shell, AScreenNotBuiltYetIsSaidAndLeftOut) {
    ScreenFactory::remove("SettingPanel");
    start();
    testing::internal::CaptureStderr();
    shell->addPanel(Varnholt::PANEL_SETTING);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("screen SettingPanel is not built yet"), std::string::npos) << said;
    // The number is taken over even though no screen could be made, and removePanel() later clears
    // it in the usual way.
    EXPECT_EQ(shell->curPanel, Varnholt::PANEL_SETTING);
    EXPECT_TRUE(shellChildren().empty());
    shell->removePanel(Varnholt::PANEL_SETTING);
    EXPECT_EQ(shell->curPanel, 0);
}

TEST_F(Shell, PopUpsKeepOneTipPanelOneHandAndOneHeartsShop) {
    start();
    shell->showPromptPanel("一");
    // While the tip panel exists, a second tip is passed to it as new text instead of making
    // another panel.
    shell->showPromptPanel("二");
    EXPECT_EQ(count("make PanelPrompt"), 1);
    EXPECT_EQ(count("info PanelPrompt 二"), 1);
    // The tip panel removed itself; it comes back on top.
    auto tip = shell->getChildAt(shell->numChildren() - 1);
    shell->removeChild(tip.get());
    shell->addPanel(Varnholt::PANEL_HOME);
    // The panel is kept after it leaves the display list: it is added again above the title, with
    // no second `make`.
    shell->showPromptPanel("三");
    EXPECT_EQ(count("make PanelPrompt"), 1);
    EXPECT_EQ(shellChildren(), (Strings{"HomePanel", "PanelPrompt"}));

    shell->showHandClickMC(100, 50, 2, 90);
    // Ignored while a hand is shown: position 100, 50 and scale 2 from the first call stay.
    shell->showHandClickMC(300, 200);
    EXPECT_EQ(count("make HandClickMC"), 1);
    auto hand = shell->getChildAt(shell->numChildren() - 1);
    EXPECT_EQ(hand->x(), 100);
    EXPECT_EQ(hand->y(), 50);
    EXPECT_EQ(hand->scaleX(), 2);
    shell->hideHandClickMC();
    EXPECT_EQ(hand->parent(), nullptr);
    // Hiding lets go of the hand, unlike the tip panel, so this call makes a new one.
    shell->showHandClickMC(300, 200);
    EXPECT_EQ(count("make HandClickMC"), 2);

    shell->showPowerShop();
    auto shop = shell->getChildAt(shell->numChildren() - 1);
    // The shop follows a third rule: opening it again removes the old one and makes a fresh one.
    shell->showPowerShop();
    EXPECT_EQ(count("make PanelPowerShop"), 2);
    EXPECT_EQ(shop->parent(), nullptr);

    // The other pop-ups add a new one each time, with their arguments.
    bool answered = false;
    shell->alertPrompt("标题", "内容", [&](bool yes) { answered = yes; });
    shell->alertPrompt("标题", "内容", nullptr);
    EXPECT_EQ(count("make PanelAlertPrompt"), 2);
    // Two dialogs were just added, so the second child from the top is the first of them, the one
    // with a callback.
    auto dialog = std::dynamic_pointer_cast<StandInScreen>(shell->getChildAt(shell->numChildren() - 2));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->args.title, "标题");
    dialog->args.answer(true);
    EXPECT_TRUE(answered);
}

TEST_F(Shell, TheHelpOverlayOpensOnlyOnTheFirstFight) {
    start();
    int pauses = 0;
    EvntMed::inst().addEventListener("pauseGame", shell.get(), [&](vh::Event&) { ++pauses; });
    int done = 0;
    shell->displayHelpContentPanel([&] { ++done; });
    // The first call clears firstFight when it opens the overlay, so this one finds it false and
    // neither opens nor pauses again.
    shell->displayHelpContentPanel([&] { ++done; });
    EXPECT_EQ(count("make HelpContentMC"), 1);
    EXPECT_EQ(pauses, 1);
    EXPECT_FALSE(Global::gameStats->firstFight);
    // Neither call runs its callback here, not even the one that opened nothing.
    EXPECT_EQ(done, 0);
}

TEST_F(Shell, TheBackKeyPausesAndCancelRestoresTheStateFromBefore) {
    struct Case {
        const char* before;
        const char* afterCancel;
        bool resumes;
    };
    // Cancel returns to the mode found at the key press. Only "playing" also calls resumeGameplay;
    // a game that was already paused stays paused.
    for (const Case& c : {Case{"interface", "interface", false}, Case{"playing", "playing", true},
                          Case{"paused", "paused", false}}) {
        SCOPED_TRACE(c.before);
        journal().clear();
        start();
        FrameMaster::instance().setCurrentMode(c.before);
        EXPECT_TRUE(back());  // the platform does not close the application
        EXPECT_EQ(count("pauseGameplay"), 1);
        EXPECT_EQ(FrameMaster::instance().currentMode(), "paused");
        ASSERT_NE(alert.pending(), nullptr);
        EXPECT_EQ(alert.pending()->title, "Orvendal");
        EXPECT_EQ(alert.pending()->text, "确定退出游戏？");
        EXPECT_EQ(alert.pending()->buttons[0], "确定");
        EXPECT_EQ(alert.pending()->buttons[1], "取消");
        // A second press while the dialog is open asks nothing more.
        back();
        EXPECT_EQ(count("pauseGameplay"), 1);
        // The answer is an index into the buttons: 0 confirms, 1 cancels.
        alert.answer(1);
        EXPECT_EQ(alert.pending(), nullptr);
        EXPECT_EQ(FrameMaster::instance().currentMode(), c.afterCancel);
        EXPECT_EQ(count("resumeGameplay"), c.resumes ? 1 : 0);
        EXPECT_EQ(quits, 0);
        stop();
    }
}

TEST_F(Shell, ConfirmingTheQuitDialogSavesWhatIsPendingAndQuits) {
    start();
    // Progress on a mission only marks a save as pending, which gives the quit something to write.
    MissionsManager::incrementMission(MissionsManager::chosenMissions[0]->title);
    ASSERT_TRUE(MissionsManager::savePending());
    Global::gameStats->setCash(77);
    back();
    alert.answer(0);
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(MissionsManager::savePending());
    EXPECT_EQ(Saver::load("userData")->find("_cash")->asNumber(), 77);
}

TEST_F(Shell, WithoutTheAlertExtensionTheBackKeyLeavesTheGamePaused) {
    auto c = config();
    c.alertAvailable = false;
    start(c);
    FrameMaster::instance().setCurrentMode("playing");
    back();
    // With no dialog there is no Cancel to restore the mode, so "paused" stays in force.
    EXPECT_EQ(FrameMaster::instance().currentMode(), "paused");
    EXPECT_EQ(alert.pending(), nullptr);
}

TEST_F(Shell, GoingToTheBackgroundSavesWhatIsPending) {
    start();
    MissionsManager::incrementMission(MissionsManager::chosenMissions[0]->title);
    Global::gameStats->setCash(31);
    // DEACTIVATE has to write this as well as the missions, since a game in the background may be
    // ended without further notice.
    vh::Event off(vh::DisplayEvents::DEACTIVATE);
    stage->dispatchEvent(off);
    EXPECT_FALSE(MissionsManager::savePending());
    EXPECT_EQ(Saver::load("userData")->find("_cash")->asNumber(), 31);
    const auto* stored = Saver::load("missions")->find("missions");
    ASSERT_NE(stored, nullptr);
}

// One event object is kept per type and handed out again, so callers share it. A null type gives
// null.
TEST_F(Shell, TheEventCacheIsTheShells) {
    EXPECT_EQ(Varnholt::getEvent("pauseGame"), Varnholt::getEvent("pauseGame"));
    EXPECT_EQ(Varnholt::getEvent(nullptr), nullptr);
    EXPECT_EQ(Varnholt::getEvent("resumeGame")->type(), "resumeGame");
}

TEST_F(Shell, StartRunStartsARunOfTheAskedModeOnceTheTitleIsUp) {
    for (auto mode : {Varnholt::StartRun::story, Varnholt::StartRun::endless}) {
        journal().clear();
        auto c = config();
        c.startRun = mode;
        start(c);
        loadArchive();
        EXPECT_EQ(count("newSession"), 1);
        EXPECT_TRUE(Global::startNewGame);
        EXPECT_EQ(Global::infiniteMode, mode == Varnholt::StartRun::endless);
        // The run starts straight from the title: the cinematic is skipped although no player was
        // stored.
        EXPECT_EQ(count("make CinematicsUI"), 0);
        EXPECT_EQ(bgm(), "title");
        stop();
    }
}

TEST_F(Shell, TheCommandLinesServerAndRunReachTheShell) {
    std::ostringstream errors;
    auto options = vh::CommandLine::parse({"--server", "http://records.test:9000", "--start-run", "endless"}, errors);
    ASSERT_TRUE(options) << errors.str();
    Varnholt::Config c = GameBoot::shellConfig(*options);
    EXPECT_EQ(c.startRun, Varnholt::StartRun::endless);
    // Only the two parsed values are copied over; the rest stays the fixture's configuration, so
    // the request lands in the recorded list.
    Varnholt::Config test = config();
    test.serverUrl = c.serverUrl;
    test.startRun = c.startRun;
    start(test);
    shell->recordDistance(5);
    ASSERT_EQ(http.requests().size(), 1u);
    EXPECT_EQ(http.requests()[0].url.rfind("http://records.test:9000/Quillmere/UsersRegister.jsp?r=", 0), 0u);
    // An unknown run mode makes the whole parse fail with an empty result instead of falling back
    // to a default.
    EXPECT_FALSE(vh::CommandLine::parse({"--start-run", "sideways"}, errors));
}
