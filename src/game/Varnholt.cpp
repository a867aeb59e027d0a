/*
 * Runs the game's outer shell: it loads the saved state, brings the player from the logo to the
 * title or straight into a run, and stacks screens and pop-ups on itself. Construction sets up the
 * shared objects, then frame events lead to resource loading and on to the title music, the
 * cinematic, registration or the login reward. Beside this path a timer and a watch on the heart
 * count refill hearts, and stage events handle the back key and the move to and from the
 * background. Most steps read or change the shared game statistics, so these are loaded before
 * anything else.
 */
#include "game/Varnholt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/EventCache.h"
#include "game/EvntMed.h"
#include "game/GameBoot.h"
#include "game/Global.h"
#include "game/SoundManager.h"
#include "game/StringProxyEvent.h"
#include "game/display/framer/DelayedTask.h"
#include "game/display/framer/FrameMaster.h"
#include "game/display/scrollingEngine/ScrollingBg.h"
#include "game/interfaceUtils/achievements/MissionsManager.h"
#include "game/management/FPI.h"
#include "game/management/GameplayMain.h"
#include "game/utils/AssetsZipDispenser.h"
#include "game/utils/SystemUtil.h"
#include "platform/core/Clock.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/KeyEvent.h"
#include "platform/display/Keyboard.h"
#include "platform/display/Stage.h"
#include "platform/native/AlertDialog.h"
#include "platform/store/Json.h"
#include "platform/timeline/TimelineClip.h"
#include "platform/watch/PropertyWatcher.h"

namespace varnholt {

int Varnholt::screenWidth = Varnholt::stageWidth;
int Varnholt::screenHeight = Varnholt::stageHeight;
double Varnholt::minScale = 1;
vh::Ref<GameplayMain> Varnholt::gameplayMain;
vh::Event Varnholt::dummy_{"none"};

namespace {

Varnholt* theShell = nullptr;

// The class of each numbered screen.
constexpr std::array<const char*, 9> PANEL_CLASSES = {
    "",           "HomePanel",     "DetailPanel", "SettingPanel",         "AchievementPanel",
    "GameOverPanel", "PausePanel", "GameOverMissionPanel", "UnLockContentPanel"};

// Screen numbers index PANEL_CLASSES and panels_ directly; slot 0 is only a filler, so the range
// begins at 1.
bool validPanel(int n) { return n >= 1 && n <= Varnholt::PANEL_KILLED_BOSS_PANEL; }

// The calendar day at UTC+8 of a wall-clock time.
double dayOf(double ms) { return std::floor((ms + Varnholt::DAY_OFFSET_MS) / Varnholt::DAY_MS); }

}  // namespace

Varnholt::Varnholt(vh::Stage& stage, Config config)
    : stage_(stage), config_(std::move(config)), heartTimer_(HEART_TIMER_MS) {
    // Set before init(), so that objects made there can already reach the shell through
    // instance().
    theShell = this;
    if (!config_.serverUrl.empty()) server_.setBaseAddress(config_.serverUrl);
    if (config_.httpClient) server_.setHttpClient(config_.httpClient);
    // The renderer stretches the 800 by 480 stage over the whole screen, x and y apart.
    screenWidth = stage.screenWidth();
    screenHeight = stage.screenHeight();
    // The smaller of the two stretch factors: a 1600 by 720 screen gives 2 and 1.5 for the 800 by
    // 480 stage, so minScale is 1.5.
    minScale = std::min(screenWidth / static_cast<double>(stageWidth), screenHeight / static_cast<double>(stageHeight));
    init();
    addEventListener(FrameMaster::FRAME, this, &Varnholt::onFrame);
    stage.addEventListener(vh::KeyEvent::KEY_DOWN, this, &Varnholt::onKeyDown);
    stage.addEventListener(vh::DisplayEvents::DEACTIVATE, this, &Varnholt::onDeactivate);
    stage.addEventListener(vh::DisplayEvents::ACTIVATE, this, &Varnholt::onActivate);
    // The slow rate lasts while the logo is up and is raised again on the way out of enterGame.
    // Without a logo there is nothing to wait for, so the normal rate returns at once.
    if (SystemUtil::IsAndroid()) {
        stage.setFrameRate(SLOW_FRAME_RATE);
        logo_ = addOnTop("LogoMC");
        if (!logo_) stage.setFrameRate(FRAME_RATE);
    }
}

Varnholt::Varnholt(vh::Stage& stage) : Varnholt(stage, Config()) {}

Varnholt::~Varnholt() {
    heartTimer_.stop();
    if (heartWatch_) heartWatch_->stop();
    // The stage and the dispatcher are not owned by the shell, so its listeners have to be taken
    // off them before it goes.
    stage_.removeListenersOf(this);
    AssetsZipDispenser::getDispatcher().removeListenersOf(this);
    gameplayMain.reset();
    Global::fpi.reset();
    // A shell made later may have taken over the pointer, which must then stay.
    if (theShell == this) theShell = nullptr;
}

Varnholt* Varnholt::instance() { return theShell; }

// The order matters: the statistics are loaded before the boss features, the endless switch and
// the heart clock use them, and the settings before SoundManager is given access to them.
void Varnholt::init() {
    Global::gameStats = vh::make<GameStats>();
    Global::gameStats->load();
    Global::settings = vh::make<SettingsParam>();
    Global::settings->load();
    // The lambda looks up Global::settings at each call, so a settings object put there later is
    // followed too.
    SoundManager::setSettingsSource([] { return Global::settings.get(); });
    // Features of bosses killed in a run that never reached its end (a closed application).
    FPI::grantBossFeatures();
    heartTimer_.addEventListener(vh::Timer::TIMER, this, &Varnholt::onTimerComplete);
    Global::stg = &stage_;
    ScrollingBg::scrollsX = false;
    FrameMaster::instance().setPossibleModes({"interface", "playing", "paused", "generic"});
    Global::fpi = vh::make<FPI>();
    Global::infiniteMode = Global::gameStats->infiniteMode;
    startHeartClock();
    Global::fpi->init();
    gameplayMain = config_.makeGameplayMain ? config_.makeGameplayMain() : vh::make<GameplayMain>();
    // SoundManager's state is static and can outlast a shell, so effects and a track left paused
    // earlier go on here. With none listed, the calls only close the throttle window.
    SoundManager::resumeAll();
    SoundManager::resumeBGM();
}

double Varnholt::nowMs() const { return static_cast<double>(vh::Clock::shared().wallMs()); }

// --- start-up ------------------------------------------------------------------------------

void Varnholt::onFrame(vh::Event&) {
    // The first frame event is only counted; loading starts at the second.
    if (++startFrames_ < 2) return;
    removeEventListener(FrameMaster::FRAME, this, &Varnholt::onFrame);
    loadResource();
}

void Varnholt::loadResource() {
    if (loading_) return;
    loading_ = true;
    // Registered before loadZip, so that a completion reported during that call is not missed.
    AssetsZipDispenser::getDispatcher().addEventListener(AssetsZipDispenser::COMPLETE, this,
                                                         &Varnholt::onResourcesLoaded);
    AssetsZipDispenser::loadZip(GameBoot::IMAGE_ARCHIVE);
}

void Varnholt::onResourcesLoaded(vh::Event&) {
    AssetsZipDispenser::getDispatcher().removeListenersOf(this);
    resourcesLoaded_ = true;
    enterGame();
}

bool Varnholt::logoAtEnd() const {
    // A logo that is no timeline clip has no frames to wait for.
    auto* clip = dynamic_cast<vh::TimelineClip*>(logo_.get());
    return !clip || clip->currentFrame() >= LOGO_LAST_FRAME;
}

// Opens the title at the first call and goes further once the resources are loaded and the logo
// has played out. A call that comes too early returns after the title part, and a later one
// continues from there; the two flags keep each part from running twice.
void Varnholt::enterGame() {
    if (!titleOpened_) {
        titleOpened_ = true;
        addPanel(PANEL_HOME);
        // addPanel has just put the title on top, so the logo is added again to lie over it.
        if (shown(logo_)) addChild(logo_);
    }
    if (entered_ || !resourcesLoaded_ || (logo_ && !logoAtEnd())) return;
    entered_ = true;
    if (logo_) {
        if (logo_->parent()) logo_->parent()->removeChild(logo_.get());
        logo_.reset();
    }
    SoundManager::addBGM("title");
    // A run asked for by the configuration skips the cinematic, the registration and the login
    // reward.
    if (config_.startRun != StartRun::none) {
        stage_.setFrameRate(FRAME_RATE);
        startRequestedRun();
        return;
    }
    if (Global::gameStats->firstPlay) {
        stage_.setFrameRate(SLOW_FRAME_RATE);
        // Without its clip the cinematic has nothing to show and ends at once.
        if (!addOnTop("CinematicsUI")) cinematicsComplete();
    } else {
        cinematicsComplete();
    }
}

// firstPlay stays true until registerUserName clears it, so a player who closes the game before
// registering gets the cinematic and the registration again at the next start.
void Varnholt::cinematicsComplete() {
    stage_.setFrameRate(FRAME_RATE);
    if (Global::gameStats->firstPlay)
        showRegisterPanel();
    else
        updateContinueDays();
}

void Varnholt::startRequestedRun() {
    // Tested before the title is removed, so that without a heart the player is left on the title
    // screen.
    if (Global::gameStats->curPhysicalPower() < 1) {
        std::fprintf(stderr, "varnholt: no heart left; the run does not start\n");
        return;
    }
    Global::infiniteMode = config_.startRun == StartRun::endless;
    std::fprintf(stderr, "varnholt: starting a run in %s mode\n", Global::infiniteMode ? "endless" : "story");
    removePanel(PANEL_HOME);
    Global::fpi->startGame();
}

// --- numbered screens --------------------------------------------------------------------

bool Varnholt::shown(const vh::Ref<vh::DisplayObject>& screen) { return screen && screen->parent(); }

vh::Ref<vh::DisplayObject> Varnholt::panel(int n) const { return validPanel(n) ? panels_[n] : nullptr; }

bool Varnholt::unLockContentPanelShown() const { return shown(panels_[PANEL_KILLED_BOSS_PANEL]); }

void Varnholt::addPanel(int n) {
    // Recorded even for a number outside the valid range, where no screen is added.
    curPanel = n;
    if (!validPanel(n)) return;
    // A second pause request keeps the pause screen that is already up instead of building a new
    // one.
    if (n == PANEL_GAMEPAUSE && shown(panels_[n])) return;
    // The screen shown before is closed first, so that no orphan keeps listening.
    if (shown(panels_[n])) {
        if (n != PANEL_KILLED_BOSS_PANEL) ScreenFactory::dispose(PANEL_CLASSES[n], *panels_[n]);
        removeChild(panels_[n].get());
    }
    panels_[n] = addOnTop(PANEL_CLASSES[n]);
}

void Varnholt::removePanel(int n) {
    if (validPanel(n) && shown(panels_[n])) {
        if (n != PANEL_KILLED_BOSS_PANEL) ScreenFactory::dispose(PANEL_CLASSES[n], *panels_[n]);
        panels_[n]->parent()->removeChild(panels_[n].get());
        panels_[n].reset();
    }
    // Set to 0 whichever number was passed, even when that screen was not shown.
    curPanel = 0;
}

// The card must have been opened with addPanel before; otherwise nothing happens.
void Varnholt::showBossCard(int k) {
    if (const auto& card = panels_[PANEL_KILLED_BOSS_PANEL])
        ScreenFactory::updateContent(PANEL_CLASSES[PANEL_KILLED_BOSS_PANEL], *card, k);
}

// --- pop-ups -------------------------------------------------------------------------------

vh::Ref<vh::DisplayObject> Varnholt::addOnTop(const char* name, const ScreenFactory::Args& args) {
    vh::Ref<vh::DisplayObject> screen = ScreenFactory::make(name, args);
    if (screen) addChild(screen);
    return screen;
}

// One prompt object is kept and used again: it is put back if it was closed, and a new text
// replaces the old, so prompts do not pile up.
void Varnholt::showPromptPanel(const std::string& text) {
    if (!promptPanel_)
        promptPanel_ = addOnTop("PanelPrompt");
    else if (!promptPanel_->parent())
        addChild(promptPanel_);
    if (promptPanel_) ScreenFactory::showInfo("PanelPrompt", *promptPanel_, text);
}

void Varnholt::showHandClickMC(double x, double y, int scale, double rotation) {
    // While a hand is up, a new call is ignored and the hand keeps its old place; hideHandClickMC
    // has to come first to move it.
    if (shown(handClick_)) return;
    handClick_ = ScreenFactory::make("HandClickMC");
    if (!handClick_) return;
    handClick_->setX(x);
    handClick_->setY(y);
    handClick_->setRotation(rotation);
    handClick_->setScaleX(scale);
    handClick_->setScaleY(scale);
    addChild(handClick_);
}

void Varnholt::hideHandClickMC() {
    if (handClick_ && handClick_->parent()) handClick_->parent()->removeChild(handClick_.get());
    handClick_.reset();
}

void Varnholt::showRegisterPanel() { addOnTop("PanelRegister"); }

void Varnholt::showRelive(std::function<void(bool)> callback) {
    ScreenFactory::Args args;
    args.answer = std::move(callback);
    addOnTop("PanelRelive", args);
}

void Varnholt::alertPrompt(const std::string& title, const std::string& prompt, std::function<void(bool)> callback) {
    ScreenFactory::Args args;
    args.title = title;
    args.text = prompt;
    args.answer = std::move(callback);
    addOnTop("PanelAlertPrompt", args);
}

void Varnholt::showFinalWeapon() { addOnTop("ActivateFinalWeaponUI"); }

void Varnholt::showPowerShop() {
    // The old shop is taken down first, so that one shop is up at a time and powerShop_ is the one
    // the heart timer updates.
    if (powerShop_ && powerShop_->parent()) powerShop_->parent()->removeChild(powerShop_.get());
    powerShop_ = addOnTop("PanelPowerShop");
}

void Varnholt::showAllClearedPanel() { addOnTop("AllClearedUI"); }

void Varnholt::displayHelpContentPanel(std::function<void()> callback) {
    // After the first fight this returns without calling the callback, so a caller cannot count on
    // it to continue.
    if (!Global::gameStats->firstFight) return;
    Global::fpi->pauseGame();
    // This also ends the free refill that updatePhysicalPower gives while firstFight is set.
    Global::gameStats->firstFight = false;
    ScreenFactory::Args args;
    args.done = std::move(callback);
    addOnTop("HelpContentMC", args);
}

// --- back key ------------------------------------------------------------------------------

void Varnholt::onKeyDown(vh::KeyEvent& e) {
    if (e.keyCode != vh::Keyboard::BACK) return;
    // The application is not closed by the key itself.
    e.preventDefault();
    if (quitDialogOpen_) return;
    // Read before anything is paused, because pausing the gameplay may change the mode that Cancel
    // has to bring back.
    const std::string modeBefore = FrameMaster::instance().currentMode();
    SoundManager::pauseAll();
    SoundManager::pauseBGM();
    if (gameplayMain) gameplayMain->pauseGameplay();
    // Without the alert extension the game stays paused.
    if (!config_.alertAvailable) return;
    vh::AlertDialog& dialog = config_.alert ? *config_.alert : vh::AlertDialog::instance();
    // Set before show, so that an answer given during the call still finds it set and can clear
    // it. Until then further presses of the key are swallowed.
    quitDialogOpen_ = true;
    // The answer may come after the shell is gone, so the callback tests this before it touches a
    // member.
    std::weak_ptr<const void> life = lifeline();
    dialog.show(QUIT_TITLE, QUIT_TEXT, QUIT_CONFIRM, QUIT_CANCEL, [this, life, modeBefore](int button) {
        if (!life.expired()) onQuitAnswer(button, modeBefore);
    });
}

void Varnholt::onQuitAnswer(int button, const std::string& modeBefore) {
    quitDialogOpen_ = false;
    // Button 0 is the confirming one; any other answer counts as Cancel.
    if (button == 0) {
        savePending();
        if (config_.quit) config_.quit();
        return;
    }
    // Cancel: back to the state from before the dialog. A run that was playing plays on; an
    // open pause screen and the menus keep their state.
    if (modeBefore == "playing") {
        if (gameplayMain) gameplayMain->resumeGameplay();
    } else {
        StringProxyEvent mode(FrameMaster::CHANGE_MODE, modeBefore);
        EvntMed::inst().dispatchEvent(mode);
    }
    // Over an open pause screen the effects stay paused, while the music comes back in either
    // case.
    if (modeBefore != "paused") SoundManager::resumeAll();
    SoundManager::resumeBGM();
}

// --- background and closing --------------------------------------------------------------

void Varnholt::savePending() {
    // Tested because the application may go to the background when no statistics object is set.
    if (Global::gameStats) Global::gameStats->save();
    MissionsManager::flushPendingSave();
}

void Varnholt::onDeactivate(vh::Event&) { savePending(); }

// Credits the hearts that grew while the application was in the background.
void Varnholt::onActivate(vh::Event&) { updatePhysicalPower(); }

// --- game server ---------------------------------------------------------------------------

void Varnholt::registerUserName() {
    GameStats& stats = *Global::gameStats;
    server_.userRegister(ServerManager::registration(stats.userName.value_or(""), SystemUtil::DeviceID()));
    // Cleared and saved without waiting for an answer from the server, so registration is not
    // asked for again even if the request fails.
    stats.firstPlay = false;
    stats.save();
    updateContinueDays();
}

void Varnholt::recordDistance(int distance) {
    server_.userRegister(
        ServerManager::runDistance(Global::gameStats->userName.value_or(""), SystemUtil::DeviceID(), distance));
}

vh::Event* Varnholt::getEvent(const char* name) { return EventCache::getEvent(name); }

std::string Varnholt::JsonEncode(const vh::StoreValue& value) { return vh::Json::encode(value); }

// --- heart clock ---------------------------------------------------------------------------

void Varnholt::startHeartClock() {
    GameStats& stats = *Global::gameStats;
    // Hearts that grew while the game was closed are credited first; only then is it known whether
    // the clock has to run at all. The watch is set last, after this catch-up.
    updatePhysicalPower();
    if (!stats.physicalPowerStopped) {
        waitTime = (nowMs() - stats.endIncreasedTime) / 1000;
        heartTimer_.start();
    }
    heartWatch_ = vh::PropertyWatcher::watch(Global::gameStats, "curPhysicalPower", this,
                                             [this](double, double) { onHeartsChanged(); });
}

// Works out the hearts from the time since endIncreasedTime, the start of the running period in
// wall-clock milliseconds. It does not depend on timer ticks, so it also covers time when none
// came.
void Varnholt::updatePhysicalPower() {
    GameStats& stats = *Global::gameStats;
    if (stats.physicalPowerStopped) return;
    const double now = nowMs();
    if (stats.firstFight) {
        stats.setCurPhysicalPower(stats.maxPhysicalPower);
        stats.endIncreasedTime = now;
    } else {
        // An anchor that is missing, or later than now (a clock set back), restarts the period
        // now: no heart is added or taken for the time the clock jumped.
        if (!std::isfinite(stats.endIncreasedTime) || stats.endIncreasedTime < 0 || stats.endIncreasedTime > now)
            stats.endIncreasedTime = now;
        const double s = (now - stats.endIncreasedTime) / 1000;
        const double k = std::floor(s / HEART_SECONDS);
        // With 3 hearts of 5 and two full periods gone, the stock reaches 5: it is capped there
        // and the clock is marked as stopped. The -1 says that no period is running, which
        // onHeartsChanged later recognises.
        if (stats.curPhysicalPower() + k >= stats.maxPhysicalPower) {
            stats.setCurPhysicalPower(stats.maxPhysicalPower);
            stats.endIncreasedTime = -1;
            stats.physicalPowerStopped = true;
            waitTime = 0;
            return;
        }
        stats.setCurPhysicalPower(stats.curPhysicalPower() + static_cast<int>(k));
        // Only whole periods are used up: after 2.5 periods k is 2, the start moves on by 2, and
        // the remaining half period ends up in waitTime.
        stats.endIncreasedTime += (s - std::fmod(s, HEART_SECONDS)) * 1000;
    }
    waitTime = (now - stats.endIncreasedTime) / 1000;
}

void Varnholt::onHeartsChanged() {
    GameStats& stats = *Global::gameStats;
    if (stats.curPhysicalPower() < stats.maxPhysicalPower) {
        // A period begins when the first heart is spent, and also when the stock fell below
        // the top by more than one at once (no anchor was set then).
        const bool anchored = std::isfinite(stats.endIncreasedTime) && stats.endIncreasedTime >= 0;
        // Going from 5 of 5 to 4 begins a period now. Going on from 4 to 3 keeps the start already
        // set, so spending more does not delay the heart under way. A drop from 5 to 2 finds the
        // -1 and begins a period too.
        if (stats.curPhysicalPower() + 1 == stats.maxPhysicalPower || !anchored) stats.endIncreasedTime = nowMs();
        heartTimer_.start();
        stats.physicalPowerStopped = false;
    } else {
        heartTimer_.stop();
        waitTime = 0;
        stats.physicalPowerStopped = true;
    }
}

void Varnholt::onTimerComplete(vh::Event&) {
    // waitTime is in seconds and grows by one per tick; updatePhysicalPower sets it again from the
    // wall clock.
    waitTime += 1;
    for (int n : {PANEL_HOME, PANEL_DETAIL})
        if (panels_[n]) ScreenFactory::update(PANEL_CLASSES[n], *panels_[n]);
    if (powerShop_) ScreenFactory::update("PanelPowerShop", *powerShop_);
    if (waitTime >= HEART_SECONDS) {
        GameStats& stats = *Global::gameStats;
        // The watch stops the clock in the next frame; until then no tick adds beyond the top.
        if (stats.curPhysicalPower() < stats.maxPhysicalPower) stats.setCurPhysicalPower(stats.curPhysicalPower() + 1);
        stats.endIncreasedTime = nowMs();
        waitTime = 0;
    }
}

// --- daily login reward --------------------------------------------------------------------

int Varnholt::loginReward(int day) {
    static constexpr std::array<int, STREAK_DAYS> gold = {666, 888, 1388, 1688, 1999, 2199, 2399};
    // Days count from 1 and the table from 0: day 3 reads index 2 and gives 1388. A day of 0 or
    // less counts as day 1, one past the streak as its last day.
    return gold[std::clamp(day, 1, STREAK_DAYS) - 1];
}

void Varnholt::updateContinueDays() {
    GameStats& stats = *Global::gameStats;
    bool due = false;
    if (stats.loginRewardPending) {
        // Shown at an earlier start and not taken: shown again, for the same day.
        due = true;
    } else if (!(stats.preLoginTime > 0) || !std::isfinite(stats.preLoginTime)) {
        // No usable earlier reward time, NaN and infinity included: a reward is due and the stored
        // streak is left for loginRewardStep to bring into range.
        due = true;
    } else {
        // Whole day numbers are compared, not hours: with the last reward on day 100, day 101
        // turns a streak of 3 into 4, and day 102 starts again at 1.
        const double today = dayOf(nowMs());
        const double last = dayOf(stats.preLoginTime);
        if (today > last + 1) {
            stats.continueLoginDays = 1;
            due = true;
        } else if (today == last + 1) {
            // After the last streak day the count returns to 1; a negative stored count is treated
            // as 0 and becomes 1.
            stats.continueLoginDays = stats.continueLoginDays >= STREAK_DAYS ? 1 : std::max(stats.continueLoginDays, 0) + 1;
            due = true;
        }
        // The same day, or a clock set back before the last reward: nothing.
    }
    if (!due) return;
    std::weak_ptr<const void> life = lifeline();
    DelayedTask::create([this, life] {
        if (!life.expired()) loginRewardStep();
    }, LOGIN_REWARD_DELAY);
}

void Varnholt::loginRewardStep() {
    GameStats& stats = *Global::gameStats;
    stats.continueLoginDays = std::clamp(stats.continueLoginDays, 1, STREAK_DAYS);
    // The time is set only when the reward first becomes pending, so showing it again later keeps
    // the day it was earned on. The save below makes an uncollected reward survive a closed game.
    if (!stats.loginRewardPending) {
        stats.loginRewardPending = true;
        stats.preLoginTime = nowMs();
    }
    addOnTop("PanelLoginReward");
    stats.save();
}

int Varnholt::collectLoginReward() {
    GameStats& stats = *Global::gameStats;
    // Clearing the flag below makes a second call return 0, so one reward is paid once.
    if (!stats.loginRewardPending) return 0;
    const int gold = loginReward(stats.continueLoginDays);
    stats.setCash(stats.cash() + gold);
    stats.loginRewardPending = false;
    // The gold and the cleared flag are saved together, so a restart neither loses the gold nor
    // offers the reward again.
    stats.save();
    return gold;
}

}  // namespace varnholt
