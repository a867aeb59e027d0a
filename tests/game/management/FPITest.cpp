/*
 * Drives the FPI methods that lead between a run, the shop, the pause and the end-of-run panels,
 * together with the rewards and texts they produce. Each test starts a shell, sets the static run
 * figures and player stats, calls FPI or sends a bus event, and then compares the shell's journal,
 * the events heard and the stored record. Delayed work such as saves, pause events and the
 * distance count-up happens only as the tests step frames. The run figures are static and must be
 * reset between tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/EventCache.h"
#include "game/gameplay/LevelEventMonitor.h"
#include "game/interfaceUtils/FrontMethods.h"
#include "game/interfaceUtils/InterfaceItem.h"
#include "game/support/ShellStage.h"

using namespace varnholt;
using namespace varnholt::test;
using Strings = std::vector<std::string>;

namespace {

struct Front : ShellStage {
    FPI& fpi() { return *Global::fpi; }
    GameStats& stats() { return *Global::gameStats; }
    // Bus events of these names, in order.
    Strings sent;
    // Listeners are registered with the current shell, so this has to follow start, and must be
    // repeated after each new start. Events that carry a string are noted as "name string", as in
    // "changeMode interface".
    void listen(std::initializer_list<const char*> names) {
        for (const char* n : names)
            EvntMed::inst().addEventListener(n, shell.get(), [this, n](vh::Event& e) {
                auto* s = dynamic_cast<StringProxyEvent*>(&e);
                sent.push_back(s ? std::string(n) + " " + s->str : std::string(n));
            });
    }
    void TearDown() override {
        // These statics outlive the shell; left as they are, they would give the next test bosses,
        // floors or cash it never had.
        LevelEventMonitor::numDoors = 0;
        FPI::prevKilledBossNum = FPI::nowKilledBossNum = 0;
        FPI::distThisRun = FPI::totalCashThisRun = FPI::timeThisRun = 0;
        ShellStage::TearDown();
    }
    std::vector<std::string> timerIds() {
        std::vector<std::string> ids;
        for (const auto& b : stats().bonusSpawns) ids.push_back(b.id);
        return ids;
    }
};

}  // namespace

TEST_F(Front, RunsStartRestartAndLeaveThroughTheRunController) {
    start();
    EXPECT_EQ(fpi().getCurrentLevel(), 0);
    Global::infiniteMode = true;
    EXPECT_EQ(fpi().getCurrentLevel(), 1);

    fpi().startGame();
    EXPECT_TRUE(Global::startNewGame);
    EXPECT_EQ(journal(), (Strings{"newSession"}));
    journal().clear();
    // Cleared so that the last check proves resetGameplay sets it again.
    Global::startNewGame = false;
    Global::firstPlayerStats.points = Global::secondPlayerStats.points = 40;
    fpi().resetGameplay();
    EXPECT_EQ(journal(), (Strings{"clearGameplay", "newSession"}));
    EXPECT_EQ(Global::firstPlayerStats.points, 0);
    EXPECT_EQ(Global::secondPlayerStats.points, 0);
    EXPECT_TRUE(Global::startNewGame);
}

TEST_F(Front, LeavingForTheShopKeepsTheHighestFloorUpToTen) {
    struct Case {
        int floorsThisRun;
        int stored;
        int after;
    };
    // The stored floor never falls and a run counts for ten at most: 12 against 4 gives 10, 2
    // against 4 stays 4, and 7 against 4 gives 7.
    for (const Case& c : {Case{12, 4, 10}, Case{2, 4, 4}, Case{7, 4, 7}}) {
        journal().clear();
        start();
        listen({"changeMode"});
        stats().lastFloor = c.stored;
        LevelEventMonitor::numDoors = c.floorsThisRun;
        // Starts outside the menus, so that the first gotoShop is a real change of mode and sends
        // "changeMode".
        FrameMaster::instance().setCurrentMode("paused");
        fpi().gotoShop();
        EXPECT_EQ(stats().lastFloor, c.after);
        EXPECT_EQ(journal(), (Strings{"clearGameplay", "make DetailPanel"}));
        EXPECT_EQ(sent, (Strings{"changeMode interface"}));
        EXPECT_EQ(FrameMaster::instance().currentMode(), "interface");
        EXPECT_EQ(shell->curPanel, Varnholt::PANEL_DETAIL);
        // Already in the menus: no second "changeMode".
        fpi().gotoShop();
        EXPECT_EQ(sent.size(), 1u);
        sent.clear();
        // Each case gets a shell of its own, started at the top of the loop.
        stop();
    }
}

TEST_F(Front, MissionProgressIsLockedInTheMenusOnlyAfterTheStoryOutsideEndlessMode) {
    start();
    for (bool story : {false, true})
        for (bool endless : {false, true}) {
            stats().finishedStory = story;
            Global::infiniteMode = endless;
            fpi().gotoShop();
            // Of the four combinations only a finished story outside endless mode locks the
            // progress.
            EXPECT_EQ(MissionsManager::progressLocked, story && !endless) << story << endless;
        }
}

TEST_F(Front, PauseAndResumeAreSentOnTheBus) {
    start();
    listen({"pauseGame", "resumeGame"});
    fpi().resumeGame();
    // With the gameplay cleared there is nothing to go on with, so resumeGame0 sends no event;
    // once the flag is off it does.
    Global::gameplayCleared = true;
    fpi().resumeGame0();
    EXPECT_EQ(sent, (Strings{"resumeGame"}));
    Global::gameplayCleared = false;
    fpi().resumeGame0();
    fpi().displayPausePanel();
    fpi().displayPausePanel();
    EXPECT_EQ(sent, (Strings{"resumeGame", "resumeGame", "pauseGame", "pauseGame"}));
    // The second request sends "pauseGame" again but makes no second panel.
    EXPECT_EQ(count("make PausePanel"), 1);
}

TEST_F(Front, TheSwitchToEndlessModeGoesToTheMenusAndSaves) {
    start();
    listen({"pauseGame"});
    Global::infiniteMode = true;
    stats().infiniteMode = true;
    LevelEventMonitor::numDoors = 11;
    FrameMaster::instance().setCurrentMode("playing");
    fpi().changeToInfiniteMode();
    EXPECT_EQ(sent, (Strings{"pauseGame"}));
    EXPECT_EQ(stats().lastFloor, 10);
    EXPECT_EQ(FrameMaster::instance().currentMode(), "interface");
    // Read back without stepping a frame: the switch saves at once, not with a delay.
    EXPECT_TRUE(Saver::load("userData")->find("infiniteMode")->asBoolean());
    EXPECT_EQ(fpi().getCurrentLevel(), 1);
}

TEST_F(Front, InRunDisplayRequestsGoToTheDisplayWhenThereIsOne) {
    start();
    fpi().showHud();  // no display yet: nothing happens
    Strings seen;
    FPI::hud.showHud = [&](bool v) { seen.push_back(v ? "hud on" : "hud off"); };
    FPI::hud.showCombo = [&](bool v, int n) { seen.push_back((v ? "combo " : "no combo ") + std::to_string(n)); };
    FPI::hud.showMissioinProgress = [&](int slot, const std::string& icon) {
        seen.push_back("slot " + std::to_string(slot) + " " + icon);
    };
    fpi().showHud();
    fpi().hideHud();
    fpi().refreshCombo(12);
    fpi().hideCombo();
    fpi().resetMissionsProgressClips();
    // Slots are numbered from 1 in the order of the calls after the reset. The third mission gets
    // no slot because progress is locked by then.
    fpi().setMissionProgressClip(*MissionsManager::missionsList[0]);
    fpi().setMissionProgressClip(*MissionsManager::missionsList[1]);
    MissionsManager::progressLocked = true;
    fpi().setMissionProgressClip(*MissionsManager::missionsList[2]);
    EXPECT_EQ(seen, (Strings{"hud on", "hud off", "combo 12", "no combo 0", "slot 1 monster", "slot 2 monster"}));
}

TEST_F(Front, MissionTextsGroupDigitsAndTimesShowTenths) {
    for (auto [in, out] : std::vector<std::pair<std::string, std::string>>{
             {"0", "0"}, {"999", "999"}, {"1500", "1,500"}, {"25000", "25,000"}, {"1000000", "1,000,000"}})
        EXPECT_EQ(FPI::spacify(in), out) << in;
    // The time is given in tenths of a second: 1234 = 2 x 600 + 3 x 10 + 4, hence 02:03:40, with
    // the last tenth written as two digits. Minutes are not cut to two digits: 60000 / 600 = 100.
    for (auto [t, out] : std::vector<std::pair<int, std::string>>{
             {1234, "02:03:40"}, {0, "00:00:00"}, {7, "00:00:70"}, {60000, "100:00:00"}})
        EXPECT_EQ(FPI::timify(t), out) << t;
}

TEST_F(Front, MissionInfoInItsFullAndShortForms) {
    start();
    auto gold = MissionsManager::missions.at("gold_q1")[2];
    ASSERT_EQ(gold->title, "gold_q1_2");
    gold->advancement = 3456;
    auto full = gold->infos();
    EXPECT_EQ(full.reward, "1,500");
    EXPECT_EQ(full.description, "一共赚取25,000金币! (3,456/25,000)");
    EXPECT_EQ(full.advancement, "3,456/25,000");
    // Once achieved, a mission loses the count in its description and reports "finished" in place
    // of the figures.
    gold->achieved = true;
    full = gold->infos();
    EXPECT_EQ(full.description, "一共赚取25,000金币!");
    EXPECT_EQ(full.advancement, "finished");

    auto basic = MissionsManager::missions.at("distance_q1")[0];
    auto b = basic->infos();
    EXPECT_EQ(b.description, "连续1,000m没有坠落!");
    // A mission without a running count gives a single space here, not an empty string.
    EXPECT_EQ(b.advancement, " ");
    EXPECT_EQ(b.reward, "750");
}

TEST_F(Front, BossFeaturesAreGrantedOnceEach) {
    start();
    stats().lastKilledBoss = 3;
    // Grants the bosses after bossFeaturesGranted up to lastKilledBoss and then moves that mark
    // up, so a second call finds nothing left to grant.
    FPI::grantBossFeatures();
    EXPECT_EQ(timerIds(), (Strings{"gold", "bombs"}));
    EXPECT_EQ(stats().bomb, 1);
    EXPECT_TRUE(stats().potionTab);
    FPI::grantBossFeatures();
    FPI::unlockNewFeature(1);  // an old record's kill granted again
    EXPECT_EQ(timerIds(), (Strings{"gold", "bombs"}));

    stats().lastKilledBoss = 10;
    // Only bosses 4 to 10 are new here; the timers of the first three stay in place and the new
    // ones are added behind them.
    FPI::grantBossFeatures();
    EXPECT_EQ(timerIds(), (Strings{"gold", "bombs", "goodies", "cor"}));
    EXPECT_EQ(stats().bonusSpawns[3], (BonusSpawnVO{"cor", 1518.75, 6075, 1.5}));
    EXPECT_EQ(stats().bomb, 3);
    EXPECT_EQ(stats().cor, 3);
    EXPECT_EQ(stats().heartLevel, 2);
    EXPECT_EQ(stats().bossFeaturesGranted, 10);
}

TEST_F(Front, ABossKillGrantsItsFeatureAsItIsRecorded) {
    start();
    GameplayMain::recordKilledBoss();
    // Each kill grants its feature at once, so the timers are there without any debrief.
    GameplayMain::recordKilledBoss();
    EXPECT_EQ(stats().lastKilledBoss, 2);
    EXPECT_EQ(timerIds(), (Strings{"gold", "bombs"}));
    EXPECT_EQ(stats().bomb, 1);
}

TEST_F(Front, BossesKilledInARunThatNeverEndedAreGrantedAtTheNextStart) {
    // The stored record has two kills but no mark that their features were granted; start makes up
    // the difference.
    storePlayer([](GameStats& s) { s.lastKilledBoss = 2; });
    start();
    EXPECT_EQ(timerIds(), (Strings{"gold", "bombs"}));
    EXPECT_EQ(stats().bossFeaturesGranted, 2);
}

TEST_F(Front, ARunWithoutNewBossOrMissionGoesStraightToTheDebrief) {
    start();
    listen({"pauseGame", "updateMissions"});
    FPI::distThisRun = 0;
    FPI::totalCashThisRun = 900;
    stats().goldRecord = 500;
    journal().clear();
    // The run ends paused.
    FrameMaster::instance().setCurrentMode("paused");
    fpi().showFailure();
    EXPECT_EQ(journal(), (Strings{"clearGameplay", "make GameOverPanel"}));
    EXPECT_EQ(stats().goldRecord, 900);
    EXPECT_EQ(Saver::load("userData")->find("goldRecord")->asNumber(), 900);
    EXPECT_EQ(bgm(), "title");
    // The mission update is sent within the call, the two pauses only on the next frame.
    EXPECT_EQ(sent, (Strings{"updateMissions"}));
    frame();
    EXPECT_EQ(sent, (Strings{"updateMissions", "pauseGame", "pauseGame"}));
    // The count-up of 0 m starts 20 frames after the debrief and ends after its 40 frames.
    FPI::shownDistance = -1;
    // With the frame above this makes 19, one short of the start. The -1 shows that nothing was
    // written yet, since the count-up itself would write 0. The next 42 frames reach 61, past the
    // end at 20 + 40.
    frames(18);
    EXPECT_EQ(FPI::shownDistance, -1);
    frames(42);
    EXPECT_EQ(FPI::shownDistance, 0);
}

TEST_F(Front, NewBossesShowTheirCardsThenTheMissionsThenTheDebrief) {
    start();
    // Cards are shown for the bosses after the previous number up to the present one, here 4 and
    // 5.
    FPI::prevKilledBossNum = 3;
    FPI::nowKilledBossNum = 5;
    stats().lastKilledBoss = 5;
    stats().bossFeaturesGranted = 3;
    // An achieved mission puts the mission panel between the last card and the debrief; without
    // one the debrief follows directly.
    MissionsManager::chosenMissions[0]->achieved = true;
    journal().clear();
    fpi().showFailure();
    // The features of bosses 4 and 5 come before the first card.
    EXPECT_EQ(timerIds(), (Strings{"goodies", "cor"}));
    EXPECT_EQ(journal(), (Strings{"make UnLockContentPanel", "card 4"}));
    // Each "goOnPrincesses" moves one step on: first to card 5, then, with no card left, to
    // closing the card panel.
    EvntMed::inst().dispatchEvent(EventCache::event("goOnPrincesses"));
    EXPECT_EQ(journal(), (Strings{"make UnLockContentPanel", "card 4", "card 5"}));
    EvntMed::inst().dispatchEvent(EventCache::event("goOnPrincesses"));
    EXPECT_FALSE(shell->unLockContentPanelShown());
    EXPECT_EQ(journal().back(), "make GameOverMissionPanel");
    // No longer listening for cards.
    EvntMed::inst().dispatchEvent(EventCache::event("goOnPrincesses"));
    EXPECT_EQ(journal().back(), "make GameOverMissionPanel");
    fpi().goOnFail();
    EXPECT_EQ(journal().back(), "make GameOverPanel");
}

TEST_F(Front, TheEditorNamedMethodsAreEnteredWithTheToolkit) {
    start();
    for (std::string_view name : FPI::namedMethods()) EXPECT_TRUE(FrontMethods::resolve(std::string(name), "test"));
    listen({"resumeGame"});
    auto page = vh::make<InterfaceItem>();
    FrontMethods::resolve("resumeGame0", "test")(*page);
    EXPECT_EQ(sent, (Strings{"resumeGame"}));
    stop();
    // The names leave with the shell. The failed lookup complains on stderr, which is captured to
    // keep the test output readable.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(FrontMethods::resolve("resumeGame0", "test"));
    testing::internal::GetCapturedStderr();
}

TEST_F(Front, ABoughtMissionSavesThePlayerRecordOneFrameLater) {
    start();
    stats().setCash(5);
    EvntMed::inst().dispatchEvent(EventCache::event("missionBought"));
    // The record still holds the old cash: the event only schedules the save for the next frame.
    EXPECT_EQ(Saver::load("userData")->find("_cash")->asNumber(), 0);
    frame();
    EXPECT_EQ(Saver::load("userData")->find("_cash")->asNumber(), 5);

    // A shell that ends within that frame takes its save with it: the next shell's record is
    // written only when that shell asks.
    stats().setCash(6);
    EvntMed::inst().dispatchEvent(EventCache::event("missionBought"));
    stop();
    start();
    stats().setCash(9);
    // Counted after start, so that writes made by starting the shell do not matter; the frame that
    // follows must add none.
    const int writes = memory->writeCount();
    frame();
    EXPECT_EQ(memory->writeCount(), writes);
    EXPECT_EQ(Saver::load("userData")->find("_cash")->asNumber(), 5);
}

TEST_F(Front, TheDebriefCountsTheDistanceUpWithTicksThenFlipsACardPerNewBoss) {
    start();
    auto played = [this](const std::string& name) { return soundsAsked["swc.sound." + name]; };
    FPI::prevKilledBossNum = 0;
    FPI::nowKilledBossNum = 2;
    stats().lastKilledBoss = 2;
    FPI::distThisRun = 2500;
    FrameMaster::instance().setCurrentMode("paused");
    fpi().showFailure();
    // The sound belongs to the cards, one each: once for the first here and twice after the
    // second, with no third for the debrief.
    EXPECT_EQ(played("save_princess_00"), 1);
    EvntMed::inst().dispatchEvent(EventCache::event("goOnPrincesses"));
    EvntMed::inst().dispatchEvent(EventCache::event("goOnPrincesses"));
    EXPECT_EQ(journal().back(), "make GameOverPanel");
    EXPECT_EQ(played("save_princess_00"), 2);
    // 20 frames, then 40 + 0.6 x 50 + 2.5 = 72.5 frames of count-up.
    frames(20 + 60);
    EXPECT_LT(FPI::shownDistance, 2500);
    EXPECT_EQ(played("princess_card_flip_00"), 0);
    frames(14);
    EXPECT_EQ(FPI::shownDistance, 2500);
    // One tick per rise of more than 20 m, at most one a frame.
    const int ticks = played("score_tick_00");
    EXPECT_GT(ticks, 20);
    // 72.5 frames of count-up touch at most 73 frames, which bounds the ticks at one a frame.
    EXPECT_LE(ticks, 73);
    EXPECT_EQ(played("princess_card_flip_00"), 1);
    frames(20);
    EXPECT_EQ(played("princess_card_flip_00"), 2);
    // Two new bosses mean two flips; the extra frames show that no third one follows.
    frames(40);
    EXPECT_EQ(played("princess_card_flip_00"), 2);
}
