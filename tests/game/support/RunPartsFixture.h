/*
 * Surrounds a run with test doubles: a service recorder that turns calls into text lines, and a
 * knight and monsters whose state is plain fields. SetUp plugs them into the game's statics, so
 * code that asks SwcDefine for an "enemy." name gets a FakeMonster and code that calls the run's
 * services writes to the recorder. A test steps the scheduler with frames() and then reads the
 * lines, the counters and kinds(). Those statics outlive a test, so TearDown destroys the clips
 * first and then empties the statics.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/EventCache.h"
#include "game/EvntMed.h"
#include "game/Global.h"
#include "game/SwcDefine.h"
#include "game/display/framer/FrameMaster.h"
#include "game/gameplay/LevelEventMonitor.h"
#include "game/gameplay/controllable/RunKnight.h"
#include "game/gameplay/spawning/MonsterMaker.h"
#include "game/gameplay/spawning/SpawnedMonster.h"
#include "game/management/GameplayMain.h"
#include "game/management/RunServices.h"
#include "game/platformerBasics/CoreClip.h"
#include "game/platformerBasics/beings/PhysicalBeign.h"
#include "game/visual/LevelSprite.h"
#include "platform/core/Rng.h"
#include "platform/display/Sprite.h"
#include "platform/tween/FrameTweens.h"

namespace varnholt::test {

// Every call the run makes of the rest of the game, one line each ("incrementMission gold_q1
// 535"), with the few answers a test may set.
struct RecordingServices : RunServices {
    std::vector<std::string> calls;
    // Answer to progressLocked(). A value preset by a test holds only until the run calls
    // setProgressLocked.
    bool locked = false;
    // Copy of the totals last handed over; the noted line carries no figures, so tests read them
    // here.
    RunTotals totals;

    void note(std::string line) { calls.push_back(std::move(line)); }
    bool called(const std::string& line) const {
        // Compares whole lines: "incrementMission gold_q1" does not match "incrementMission
        // gold_q1 535".
        for (const auto& c : calls)
            if (c == line) return true;
        return false;
    }
    int count(const std::string& line) const {
        int n = 0;
        // The comparison adds 1 for an equal line and 0 otherwise.
        for (const auto& c : calls) n += c == line;
        return n;
    }

    void runStarted(int prev) override { note("runStarted " + std::to_string(prev)); }
    void clearGoldGiven() override { note("clearGoldGiven"); }
    void handOverTotals(const RunTotals& t) override {
        totals = t;
        note("handOverTotals");
    }
    void showFailure() override { note("showFailure"); }
    void showHud() override { note("showHud"); }
    void hideHud() override { note("hideHud"); }
    void showCombo() override { note("showCombo"); }
    void hideCombo() override { note("hideCombo"); }
    void refreshCombo(int count) override { note("refreshCombo " + std::to_string(count)); }
    void displayPausePanel() override { note("displayPausePanel"); }
    // Shows the raw number, so 250 becomes "t250" and tests need not know the real time format.
    // The call is not noted.
    std::string timify(int tenths) override { return "t" + std::to_string(tenths); }
    bool progressLocked() override { return locked; }
    void setProgressLocked(bool value) override {
        locked = value;
        note(std::string("setProgressLocked ") + (value ? "true" : "false"));
    }
    bool incrementMission(const std::string& key, double amount) override {
        // The cast drops the fraction, so an amount of 535.9 is noted as 535.
        note("incrementMission " + key + " " + std::to_string(static_cast<long>(amount)));
        return true;
    }
    void resetMission(const std::string& key) override { note("resetMission " + key); }
    void achievement(const std::string& key) override { note("achievement " + key); }
    void emptyProjectilePools() override { note("emptyProjectilePools"); }
    void hudTimeLeft(const std::string& text) override { note("hudTimeLeft " + text); }
    void hudShowTimer(bool v) override { note(std::string("hudShowTimer ") + (v ? "true" : "false")); }
    void hudSetComboPos(double x, double y) override {
        // Both coordinates are cut toward zero, so 12.7 is noted as 12.
        note("hudSetComboPos " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)));
    }
    void showLauncher() override { note("showLauncher"); }
    // Notes only that a prompt was shown, not its text.
    void showPromptPanel(const std::string& text) override { note("showPromptPanel"); }
};

// A knight with switches for what the run reads of him, counting what the run does to him.
struct FakeKnight : vh::Sprite, RunKnight {
    bool inGame = false, dead = false, invincible = false, jumpTween = false, reliving = false;
    int lives = 3;
    int lavaDeaths = 0, bounces = 0, starts = 0;

    // The newest knight becomes the current one. The pointer does not own him, and the fixture's
    // TearDown sets it to null.
    FakeKnight() { current = this; }
    vh::DisplayObject& knightDisplay() override { return *this; }
    void startRun(CurrentGameStats&) override { ++starts; }
    bool knightInGame() const override { return inGame; }
    bool knightIsDead() const override { return dead; }
    bool knightIsInvincible() const override { return invincible; }
    bool knightInJumpTween() const override { return jumpTween; }
    bool knightReliving() const override { return reliving; }
    int knightLives() const override { return lives; }
    // Only counts: lives and dead stay as they are until the test changes them.
    void knightDieLava() override { ++lavaDeaths; }
    void knightBounce() override { ++bounces; }
};

// A monster of any "enemy." kind: a physical being that stands still and counts as a wave
// monster when marked, until it is destroyed.
struct FakeMonster : PhysicalBeign, SpawnedMonster {
    // The name without its "enemy." prefix.
    std::string kind;
    // True while this monster is included in numDangerous.
    bool wave = false;
    int starts = 0;
    // Living monsters in order of construction, as pointers that own nothing: the constructor adds
    // one and the destructor takes it out.
    static std::vector<FakeMonster*>& made() {
        static std::vector<FakeMonster*> list;
        return list;
    }
    // Monsters made since the fixture began.
    static int& total() {
        // Unlike the size of made(), this does not fall when a monster goes; SetUp sets it back to
        // 0.
        static int n = 0;
        return n;
    }
    explicit FakeMonster(std::string k) : kind(std::move(k)) {
        made().push_back(this);
        ++total();
    }
    ~FakeMonster() override {
        // Covers a monster released without destroy(), which would otherwise stay in the wave
        // count for good.
        leaveWave();
        auto& list = made();
        // Erasing this way keeps the order of the rest, which kinds() relies on.
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    void init() override {
        PhysicalBeign::init();
        ++starts;
        // Follows the base init so that nothing done there can switch the update on again; a
        // missing ftUpdate is skipped.
        if (ftUpdate) ftUpdate->setEnabled(false);
    }
    void timelineSpawn() override {
        wave = true;
        ++numDangerous;
    }
    void leaveWave() {
        // The flag makes a second call harmless: destroy() followed by the destructor lowers the
        // count once.
        if (wave) --numDangerous;
        wave = false;
    }
    void destroy() override {
        // The count falls before the base class takes the monster down, so whatever runs in there
        // already sees the smaller wave.
        leaveWave();
        PhysicalBeign::destroy();
    }
};

// A scheduler of its own in "playing", the run's statics at their start, a player record, a
// recorder of the run's calls, monsters made as FakeMonsters and a level layer stack for them.
struct RunPartsFixture : ::testing::Test {
    vh::Ref<FrameMaster> fm = vh::make<FrameMaster>();
    RecordingServices services;
    vh::Ref<LevelSprite> level = vh::make<LevelSprite>();

    void SetUp() override {
        vh::FrameTweens::clear();
        // A fixed seed makes the random choices the same in each execution.
        vh::Rng::seed(7);
        fm->setPossibleModes({"interface", "playing", "paused", "generic"});
        fm->setCurrentMode("playing");
        Global::gameStats = vh::make<GameStats>();
        Global::infiniteMode = false;
        Global::gameplayCleared = false;
        // The game keeps a bare pointer to this member, which is why TearDown sets it to null
        // before the fixture goes.
        GameplayMain::setServices(&services);
        GameplayMain::levelContent = level;
        GameplayMain::globalSpeed = 0;
        GameplayMain::nextDoorHeight = -1;
        GameplayMain::inBoss = false;
        LevelEventMonitor::numDoors = 0;
        LevelEventMonitor::isInMainGameplay = false;
        SpawnedMonster::numDangerous = 0;
        SpawnedMonster::cache.clear();
        MonsterMaker::resetReports();
        SwcDefine::setMaker([](const std::string& name) -> vh::Ref<vh::DisplayObject> {
            // rfind with position 0 is a test for the prefix: "enemy.basicLv1" gives a monster of
            // kind "basicLv1", and a name without the prefix gives null.
            if (name.rfind("enemy.", 0) == 0) return vh::make<FakeMonster>(name.substr(6));
            return nullptr;
        });
        // Drops whatever the steps above may have noted, so a test starts from an empty list.
        services.calls.clear();
        FakeMonster::total() = 0;
    }
    void TearDown() override {
        // The clips are told to end and then released while the level and the services are still
        // in place.
        send("destroyAllCoreClips");
        CoreClip::releaseEnded();
        vh::FrameTweens::clear();
        GameplayMain::setServices(nullptr);
        GameplayMain::levelContent.reset();
        GameplayMain::spawner.reset();
        GameplayMain::spawner2.reset();
        SwcDefine::setMaker(nullptr);
        RunKnight::current = nullptr;
        Global::gameStats.reset();
        Global::infiniteMode = false;
    }
    // Steps the scheduler alone; no stage frame is run and no clock is moved.
    void frames(int n) {
        for (int i = 0; i < n; ++i) fm->onFrame();
    }
    static void send(const char* name) { EvntMed::inst().dispatchEvent(EventCache::event(name)); }
    // Kinds of the monsters alive now, in order of making.
    static std::vector<std::string> kinds() {
        // Follows the lifetime of the objects: a monster that was destroyed stays listed until its
        // last reference is gone.
        std::vector<std::string> out;
        for (FakeMonster* m : FakeMonster::made()) out.push_back(m->kind);
        return out;
    }
};

}  // namespace varnholt::test
