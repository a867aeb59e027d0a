/*
 * Takes the player from the menus into a run and back, and settles the run's results. Leaving for
 * the shop or home clears the run, raises the stored floor and returns the scheduler to interface
 * mode before the menu panel is added. At the end of a run, showFailure steps through newly killed
 * bosses card by card, waiting for a bus event between cards, then stops at the mission panel or
 * reaches goOnFail, which updates records, saves and starts the count-up. These steps share
 * currentFlip, pendingTask_ and the static run totals, so one chain must end before another
 * begins.
 */
#include "game/management/FPI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/BusEvents.h"
#include "game/EventCache.h"
#include "game/EvntMed.h"
#include "game/Global.h"
#include "game/SoundManager.h"
#include "game/StringProxyEvent.h"
#include "game/Varnholt.h"
#include "game/display/framer/DelayedTask.h"
#include "game/display/framer/FrameMaster.h"
#include "game/gameplay/LevelEventMonitor.h"
#include "game/interfaceUtils/FrontMethods.h"
#include "game/interfaceUtils/InterfaceItem.h"
#include "game/interfaceUtils/achievements/AchievementEvent.h"
#include "game/interfaceUtils/achievements/AchievementsManager.h"
#include "game/interfaceUtils/achievements/MissionsManager.h"
#include "game/management/GameplayMain.h"
#include "platform/tween/Easing.h"
#include "platform/tween/FrameTweens.h"

namespace varnholt {

int FPI::distThisRun = 0;
int FPI::totalCashThisRun = 0;
int FPI::timeThisRun = 0;
// The bosses above prevKilledBossNum and up to nowKilledBossNum are the ones new in this run: 2
// and 4 stand for bosses 3 and 4, and equal values mean no cards.
int FPI::prevKilledBossNum = 0;
int FPI::nowKilledBossNum = 0;
int FPI::shownDistance = 0;
bool FPI::justFinishedStory = false;
int FPI::goldBefore = 0;
int FPI::goldDistThisRound = 0;
int FPI::goldAfterDist = 0;
int FPI::goldGiven = 0;
std::vector<vh::StoreValue> FPI::loots;
int FPI::killScore = 0;
FPI::HudHooks FPI::hud;

namespace {

constexpr const char* GO_ON_PRINCESSES = "goOnPrincesses";
// The first period of the horn timer (the in-run line hornSpawn).
constexpr int HORN_PERIOD = 6075;
// Frames from the debrief to its count-up, and between two card-flip sounds.
constexpr int COUNT_UP_DELAY = 20;
constexpr int FLIP_DELAY = 20;

// One row of the mission table.
struct MissionRow {
    const char* key;
    const char* group;
    int difficulty;
    int total;
    int maxToGet;
    int cycle;
    // True selects getMissionInfo, whose text carries a progress counter; false selects
    // getMissionInfoBasic, which leaves the counter out.
    bool full;
    const char* icon;
    const char* description;
};

// The 71 missions, in the order of creation. Within a group the rows rise in difficulty.
// Three texts name another number than the target ("timed_distance_q2_5", 7,500 m for
// 20000; "speed_bonus_level_q1_1", 5 for 1; "launches_q2_4", four for 5): both are kept as
// they stand.
constexpr MissionRow MISSIONS[] = {
    {"monsters_q1_g1_0", "monsters_q1_g1", 0, 75, 0, 0, true, "monster", "一共击杀75个怪物!"},
    {"monsters_q1_g2_1", "monsters_q1_g2", 1, 25, 0, 1, false, "monster", "击杀25个怪物不受到伤害!"},
    {"monsters_q1_g1_2", "monsters_q1_g1", 2, 249, 0, 0, true, "monster", "一共击杀249个怪物!"},
    {"monsters_q1_g2_3", "monsters_q1_g2", 3, 50, 0, 1, false, "monster", "击杀50个怪物不受到伤害!"},
    {"monsters_q2_4", "monsters_q2", 4, 750, 0, 0, true, "monster", "Split apart a total of 750 monsters!"},
    {"monsters_q2_5", "monsters_q2", 5, 75, 0, 1, false, "monster",
     "Split apart 75 in a row monsters without getting hit!"},
    {"timed_distance_q1_0", "timed_distance_q1", 0, 500, 0, 1, false, "distance", "到达500米!"},
    {"timed_distance_q1_1", "timed_distance_q1", 1, 1000, 40, 1, false, "time", "上升到1,000m只要40秒!"},
    {"timed_distance_q1_2", "timed_distance_q1", 2, 3500, 50, 1, false, "time", "上升到3,500m只要50秒!"},
    {"timed_distance_q1_3", "timed_distance_q1", 3, 7500, 75, 1, false, "time", "上升到7,500m只要75秒!"},
    {"timed_distance_q2_4", "timed_distance_q2", 4, 10000, 60, 1, false, "time", "上升到10,000m只要60秒!"},
    {"timed_distance_q2_5", "timed_distance_q2", 5, 20000, 90, 1, false, "time", "上升到7,500m只要90秒!"},
    {"speed_q1_2", "speed_q1", 2, 225, 0, 1, false, "speedometer", "速度提升上限！"},
    {"speed_q1_3", "speed_q1", 3, 375, 0, 1, false, "speedometer", "速度提升上限！"},
    {"speed_q2_4", "speed_q2", 4, 650, 0, 1, false, "speedometer", "速度提升上限！"},
    {"speed_q2_5", "speed_q2", 5, 800, 0, 1, false, "speedometer", "速度提升上限！"},
    {"potions_q1_1", "potions_q1_g1", 1, 5, 0, 0, true, "potion", "一共捡拾5瓶药剂!"},
    {"potions_q1_2", "potions_q1_g2", 2, 25, 0, 1, true, "potion", "一个药剂作用下击杀25个怪物!"},
    {"potions_q1_3", "potions_q1_g2", 3, 125, 0, 0, true, "potion", "一个药剂作用下击杀125个怪物!"},
    {"potions_q2_4", "potions_q2_g1", 4, 3, 0, 1, true, "potion", "一次上升获得三次药剂效果!"},
    {"potions_q2_5", "potions_q2_g2", 5, 50, 0, 1, true, "potion", "一个药剂作用下击杀50个怪物!"},
    {"horn_q1_2", "horn_q1", 2, 3, 0, 0, true, "horn", "召唤长笛召唤三次!"},
    {"horn_q1_3", "horn_q1_1", 3, 2, 0, 1, false, "horn3", "击杀召唤Boss2次!"},
    {"horn_q2_4_0", "horn_q2_1", 4, 3, 0, 1, false, "horn3", "击杀召唤Boss3次!"},
    {"horn_q2_4_1", "horn_q2_2", 4, 4, 0, 1, false, "horn", "击杀最终Boss!"},
    {"horn_q2_4_2", "horn_q2_3", 4, 2, 0, 1, false, "horn2", "击杀最终Boss!"},
    {"items_q1_1", "items_q1", 1, 15, 0, 0, true, "item", "一共收集15个道具!"},
    {"items_q1_2", "items_q1", 2, 8, 0, 1, true, "item", "单局游戏收集8个道具!"},
    {"items_q1_3", "items_q1", 3, 35, 0, 0, true, "item", "一共收集35个道具!"},
    {"items_q2_4", "items_q2", 4, 50, 0, 0, true, "item", "一共收集50个道具!"},
    {"items_q2_5", "items_q2", 5, 25, 0, 1, true, "item", "单局游戏收集25个道具!"},
    {"launches_q1_0", "launches_q1", 0, 1, 0, 0, true, "launch", "完美发射!"},
    {"launches_q1_1", "launches_q1", 1, 2, 0, 0, true, "launch", "两次完美发射!"},
    {"launches_q1_2", "launches_q1", 2, 2, 0, 0, true, "launch", "两次完美发射在一次游戏里!"},
    {"launches_q1_3", "launches_q1", 3, 4, 0, 0, true, "launch", "四次完美发射!"},
    {"launches_q2_4", "launches_q2", 4, 5, 0, 0, true, "launch", "四次完美发射!"},
    {"launches_q2_5", "launches_q2", 5, 3, 0, 0, true, "launch", "三次完美发射在一次游戏里!"},
    {"gold_q1_0", "gold_q1", 0, 1500, 0, 0, true, "gold", "一共赚取1,500金币!"},
    {"gold_q1_1", "gold_q1", 1, 2500, 0, 1, true, "gold", "一次发射赚取2,500金币!"},
    {"gold_q1_2", "gold_q1", 2, 25000, 0, 0, true, "gold", "一共赚取25,000金币!"},
    {"gold_q1_3", "gold_q1", 3, 20000, 0, 1, true, "gold", "一次发射转到20,000金币!"},
    {"gold_q2_4", "gold_q2", 4, 100000, 0, 0, true, "gold", "一共赚取100,000金币!"},
    {"gold_q2_5", "gold_q2", 5, 55000, 0, 1, true, "gold", "一次发射转到55,000金币!"},
    {"distance_q1_1", "distance_q1", 1, 1000, 0, 1, false, "distance", "连续1,000m没有坠落!"},
    {"distance_q1_2", "distance_q1", 2, 2250, 0, 1, false, "distance", "连续2,250m没有坠落!"},
    {"distance_q1_3", "distance_q1", 3, 5250, 0, 1, false, "distance", "连续5,250m没有坠落!"},
    {"distance_q2_4", "distance_q2", 4, 7500, 0, 1, false, "distance", "连续7,500m没有坠落!"},
    {"distance_q2_5", "distance_q2", 5, 15000, 0, 1, false, "distance", "连续15,000m没有坠落!"},
    {"speed_bonus_level_q1_1", "speed_bonus_level_q1", 1, 1, 1, 1, false, "bonuslevel1", "完成加速5次!"},
    {"speed_bonus_level_q1_2", "speed_bonus_level_q1", 2, 10, 2, 1, false, "bonuslevel2", "完成加速10次!"},
    {"speed_bonus_level_q1_3", "speed_bonus_level_q1", 3, 15, 3, 1, false, "bonuslevel3", "完成加速15次!"},
    {"speed_bonus_level_q2_4", "speed_bonus_level_q2", 4, 20, 4, 1, false, "bonuslevel4", "完成加速20次!"},
    {"speed_bonus_level_q2_5", "speed_bonus_level_q2", 5, 25, 5, 1, false, "bonuslevel5", "完成加速25次!"},
    {"bombs_q1_1", "bombs_q1", 1, 10, 0, 0, true, "bomb", "用炸弹炸死10个怪物!"},
    {"bombs_q1_2", "bombs_q1", 2, 7, 0, 1, true, "bomb", "一枚炸弹炸死7个怪物!"},
    {"bombs_q1_3", "bombs_q1", 3, 30, 0, 0, true, "bomb", "用炸弹炸死30个怪物!"},
    {"bombs_q2_4", "bombs_q2", 4, 25, 0, 0, true, "bomb", "用炸弹炸死25个怪物!"},
    {"bombs_q2_5", "bombs_q2", 5, 15, 0, 1, true, "bomb", "一枚炸弹炸死15个怪物!"},
    {"goodies_q1_2", "goodies_q1", 2, 3, 0, 0, true, "beast", "收集3个道具包!"},
    {"goodies_q1_3", "goodies_q1", 3, 2, 0, 1, true, "beast", "单局游戏中获得2个道具包!"},
    {"goodies_q2_4", "goodies_q2", 4, 8, 0, 0, true, "beast", "收集8个道具包!"},
    {"goodies_q2_5", "goodies_q2", 5, 3, 0, 1, true, "beast", "单局游戏中获得3个道具包!"},
    {"ceilings_q2_3", "ceilings_q2", 3, 2, 0, 1, true, "ceiling", "一次发射超过2次极限!"},
    {"ceilings_q2_4", "ceilings_q2", 4, 10, 0, 0, true, "ceiling", "超过十次极限!"},
    {"ceilings_q2_5", "ceilings_q2", 5, 5, 0, 1, true, "ceiling", "一次发射突破5次极限!"},
    {"survival_q1_1", "survival_q1", 1, 25, 0, 1, false, "no_dash", "连续25秒不进行主动击杀!"},
    {"survival_q1_2", "survival_q1", 2, 10, 0, 0, true, "no_dash", "防卫击杀10个怪物不受伤!"},
    {"survival_q1_3", "survival_q1", 3, 35, 0, 1, false, "no_dash", "连续35秒不进行主动击杀!"},
    {"survival_q2_4", "survival_q2", 4, 10, 0, 0, true, "no_dash", "防卫击杀10个怪物不受伤!"},
    {"survival_q2_5", "survival_q2", 5, 30, 0, 1, false, "no_dash", "一次发射中连续30秒不进行主动击杀!"},
    {"weaponLvMax", "weaponLvMax", 6, 6, 0, 0, true, "maxWeapon", "武器加强至满级!"},
};

// The groups of the story's end, locked until the story is finished.
const std::vector<std::string> LOCKED_LOCKED_GROUPS = {
    "monsters_q2", "timed_distance_q2", "speed_q2",   "potions_q2_g1", "potions_q2_g2",        "horn_q2_1",
    "horn_q2_2",   "horn_q2_3",         "horn_q2",    "items_q2",      "bombs_q2",             "launches_q2",
    "goodies_q2",  "gold_q2",           "distance_q2", "speed_bonus_level_q2", "ceilings_q2", "survival_q2"};
// Three mission keys that the extra-speed-bonus upgrade opens, and the weapon group.
const std::vector<std::string> LOCKED_GROUPS = {"speed_bonus_level_q1_1", "speed_bonus_level_q1_2",
                                                "speed_bonus_level_q1_3", "weaponLvMax"};

// The six achievements: key, shown title, description.
struct AchievementRow {
    const char* key;
    const char* name;
    const char* description;
};
constexpr AchievementRow ACHIEVEMENTS[] = {
    {"1", "Orvendal", "成功击杀最终Boss!"},
    {"2", "炸弹骑士", "一颗炸弹同时消灭15个怪物!"},
    {"3", "战龙者", "成功击杀所有恶龙!"},
    {"4", "大富翁", "购买商城内所有物品!"},
    {"5", "速度清龙者", "在3：30内到达35，000米!"},
    {"6", "天空之王", "到达65，000m!"},
};

// For events that carry nothing but their name; a mode change needs a text as well and builds its
// own StringProxyEvent.
void send(const char* name) { EvntMed::inst().dispatchEvent(EventCache::event(name)); }

// Adds a timer only when none has this id, so granting a feature twice neither doubles the timer
// nor resets it: a second "gold" call leaves the existing entry with whatever delay it has.
void addBonusTimer(GameStats& stats, const char* id, double delay, int maxDelay, double randomFactor) {
    for (const BonusSpawnVO& b : stats.bonusSpawns)
        if (b.id == id) return;
    stats.bonusSpawns.push_back(BonusSpawnVO{id, delay, maxDelay, randomFactor});
}

// Can be null, so callers test the result before touching a panel.
Varnholt* shell() { return Varnholt::instance(); }

}  // namespace

// Out-of-range difficulties take the nearest end of the table: -1 pays 250 and 9 pays 20000.
int FPI::missionReward(int difficulty) {
    static constexpr std::array<int, 7> rewards = {awardMissionLv0, awardMissionLv1, awardMissionLv2, awardMissionLv3,
                                                   awardMissionLv4, awardMissionLv5, awardMissionLv6};
    return rewards[std::clamp(difficulty, 0, 6)];
}

FPI::FPI() = default;

FPI::~FPI() {
    // If Global::fpi already holds another controller, the named methods are left alone, because
    // removing them by name would take out that controller's entries.
    if (Global::fpi.get() == this || !Global::fpi) registerNamedMethods(false);
    // Covers the listeners added by init and achievementsInit, and the card listener when the
    // end-of-run chain was cut short.
    EvntMed::inst().removeListenersOf(this);
    if (pendingTask_) pendingTask_->setEnabled(false);
}

void FPI::init() {
    registerNamedMethods(true);
    EvntMed::inst().addEventListener(BusEvents::MISSION_BOUGHT, this, &FPI::onMissionBought);
    missionsInit();
    achievementsInit();
    missionProgressSlot_ = 1;
    // Between runs the scheduler is in "interface"; nothing listens yet.
    StringProxyEvent mode(FrameMaster::CHANGE_MODE, "interface");
    EvntMed::inst().dispatchEvent(mode);
}

// The order matters: the locked groups and the mission records must be in place before load brings
// in stored state, and missions are chosen only after that. Listeners are told to populate last,
// when the choice is made.
void FPI::missionsInit() {
    // The tables are built once per application; a table left by an earlier shell goes.
    MissionsManager::clear();
    MissionsManager::lockedLockedGroups = LOCKED_LOCKED_GROUPS;
    // A separate copy, so finishedStory can walk the groups while it asks the manager to unlock
    // them, whatever happens to the manager's own list.
    infiniteMissions = LOCKED_LOCKED_GROUPS;
    MissionsManager::lockedGroups = LOCKED_GROUPS;
    for (const MissionRow& r : MISSIONS)
        MissionVO::create(r.group, r.difficulty, r.key, std::string(r.description), missionReward(r.difficulty),
                          r.total, r.maxToGet, r.full ? &FPI::getMissionInfo : &FPI::getMissionInfoBasic, r.cycle,
                          r.icon);
    MissionsManager::load();
    MissionsManager::chooseMissions();
    send(BusEvents::POPULATE_MISSIONS);
}

void FPI::achievementsInit() {
    AchievementsManager::clear();
    // The shown title is passed first and the key last, unlike the order of the row's fields.
    for (const AchievementRow& r : ACHIEVEMENTS)
        AchievementVO::create(r.name, std::string(r.description), 0, {}, std::string(r.key));
    EvntMed::inst().addEventListener(AchievementEvent::MY_TYPE, this, &FPI::onAchievementEvent);
}

void FPI::onMissionBought(vh::Event&) {
    // Tied to this front controller's life: a shell that ends first has written the record
    // itself (savePending), and its save must not write the record of a shell made after it.
    later(1, [] {
        if (Global::gameStats) Global::gameStats->save();
    });
}

int FPI::getCurrentLevel() const { return Global::infiniteMode ? 1 : 0; }

void FPI::startGame() {
    Global::startNewGame = true;
    if (Varnholt::gameplayMain) Varnholt::gameplayMain->newSession();
}

// Restarts from inside a run. Unlike startGame, it first settles the run being left: boss features
// are granted, both stat records are reset and the old gameplay is cleared before the new session
// begins.
void FPI::resetGameplay() {
    // A run left from the pause screen keeps what its boss kills unlocked.
    grantBossFeatures();
    Global::firstPlayerStats.reset();
    Global::secondPlayerStats.reset();
    clearRun();
    Global::startNewGame = true;
    if (Varnholt::gameplayMain) Varnholt::gameplayMain->newSession();
}

void FPI::clearRun() {
    if (Varnholt::gameplayMain) Varnholt::gameplayMain->clearGameplay();
    // What the run advanced is written now, not 150 frames into the menus.
    MissionsManager::flushPendingSave();
}

void FPI::leaveRunForMenus() {
    GameStats& stats = *Global::gameStats;
    // The stored floor rises to the doors passed but is capped at 10: 3 doors with a stored 7
    // keeps 7, while 12 doors gives 10. Global::gameStats must exist here, as it is dereferenced
    // without a test.
    stats.lastFloor = std::min(std::max(LevelEventMonitor::numDoors, stats.lastFloor), MAX_LAST_FLOOR);
    gotoShop2();
}

void FPI::gotoShop() {
    // Granted before the shop panel is added, so the record already holds the new levels and
    // timers when the shop opens.
    grantBossFeatures();
    clearRun();
    leaveRunForMenus();
    if (Varnholt* s = shell()) s->addPanel(Varnholt::PANEL_DETAIL);
    hideHud();
}

void FPI::gotoHomePanel() {
    clearRun();
    leaveRunForMenus();
    if (Varnholt* s = shell()) s->addPanel(Varnholt::PANEL_HOME);
    hideHud();
}

// Announces interface mode only when the scheduler is in another one, so listeners don't get a
// repeated change. Then it recomputes the mission lock: a finished story locks progress unless
// endless mode is on.
void FPI::gotoShop2() {
    if (FrameMaster::instance().currentMode() != "interface") {
        StringProxyEvent mode(FrameMaster::CHANGE_MODE, "interface");
        EvntMed::inst().dispatchEvent(mode);
    }
    MissionsManager::progressLocked = Global::gameStats->finishedStory && !Global::infiniteMode;
}

// Does not set Global::infiniteMode itself. The mission lock is recomputed from that flag on the
// way through leaveRunForMenus, so the flag must be set beforehand for the lock to lift. The save
// comes last so that it includes the raised floor.
void FPI::changeToInfiniteMode() {
    pauseGame();
    leaveRunForMenus();
    hideHud();
    Global::gameStats->save();
}

void FPI::pauseGame() { send(BusEvents::PAUSE_GAME); }
void FPI::resumeGame() { send(BusEvents::RESUME_GAME); }

void FPI::resumeGame0(vh::DisplayObject*) {
    // Once the gameplay has been cleared there is no run left to continue, so a late press on a
    // resume button is ignored.
    if (!Global::gameplayCleared) send(BusEvents::RESUME_GAME);
}

void FPI::displayPausePanel() {
    send(BusEvents::PAUSE_GAME);
    if (Varnholt* s = shell()) s->addPanel(Varnholt::PANEL_GAMEPAUSE);
}

void FPI::showHud() {
    if (hud.showHud) hud.showHud(true);
}
void FPI::hideHud() {
    if (hud.showHud) hud.showHud(false);
}
void FPI::showCombo() {
    if (hud.showCombo) hud.showCombo(true, 0);
}
void FPI::hideCombo() {
    if (hud.showCombo) hud.showCombo(false, 0);
}
void FPI::refreshCombo(int count) {
    // Shows the combo with its count; showCombo passes 0 instead, so the display has to accept a
    // visible combo without hits.
    if (hud.showCombo) hud.showCombo(true, count);
}

void FPI::resetMissionsProgressClips() {
    missionProgressSlot_ = 1;
    missionProgressClips_.clear();
}

// Slots are handed out in call order from 1, so three calls after resetMissionsProgressClips use
// slots 1, 2 and 3. While progress is locked the call returns before taking a slot, leaving the
// numbering untouched.
void FPI::setMissionProgressClip(const MissionVO& mission) {
    if (MissionsManager::progressLocked) return;
    const int slot = missionProgressSlot_++;
    if (hud.showMissioinProgress) hud.showMissioinProgress(slot, mission.iconName);
}

// No progress clip is ever filed, so these two find nothing; they stay for the display's
// callers.
void FPI::missionProgressDisplay(std::string_view key, std::string_view) { (void)missionProgressClips_.find(key); }
void FPI::hideMissionProgress(std::string_view key) { (void)missionProgressClips_.find(key); }

// Drops everything but digits and inserts commas from the right, so the positions still to come on
// the left stay valid: "1234567" gets its first comma at 4, then one at 1, giving "1,234,567". The
// positions come from the length of the whole text, so pass bare digits; three digits or fewer
// stay without a comma.
std::string FPI::spacify(std::string_view text) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits.push_back(c);
    std::string out = digits;
    // Grouping by thousands from the right, counted on the text's own length.
    long n = static_cast<long>(text.size());
    while (n - 3 > 0) {
        n -= 3;
        // When characters were dropped, the position can lie past the end of the digits, where
        // insert would throw.
        if (n <= static_cast<long>(out.size())) out.insert(static_cast<std::size_t>(n), ",");
    }
    return out;
}

// Returns the reward, the description and a status. A difficulty 0 mission at 12 of 75 gives
// "250", the description followed by " (12/75)", and "12/75"; once achieved, the description
// stands alone and the status is "finished". A record that is not a mission shows a reward of 0.
AchievementVO::Infos FPI::getMissionInfo(const AchievementVO& m) {
    const int reward = dynamic_cast<const MissionVO*>(&m) ? static_cast<const MissionVO&>(m).reward : 0;
    const std::string description = m.description.value_or("");
    if (m.achieved) return {spacify(std::to_string(reward)), description, "finished"};
    const std::string progress = spacify(std::to_string(m.advancement)) + "/" + spacify(std::to_string(m.total));
    return {spacify(std::to_string(reward)), description + " (" + progress + ")", progress};
}

AchievementVO::Infos FPI::getMissionInfoBasic(const AchievementVO& m) {
    if (m.achieved) return getMissionInfo(m);
    const int reward = dynamic_cast<const MissionVO*>(&m) ? static_cast<const MissionVO&>(m).reward : 0;
    // The status is a single space rather than a counter; an achieved mission has already been
    // handed to getMissionInfo and reads "finished".
    return {spacify(std::to_string(reward)), m.description.value_or(""), " "};
}

// Takes tenths of a second. 1234 splits into 2 minutes, 3 seconds and 4 tenths and gives
// "02:03:40"; the final 0 is fixed, as nothing finer than a tenth is known. Negative times show as
// zero, and minutes can grow beyond two digits.
std::string FPI::timify(int t) {
    t = std::max(t, 0);
    const int minutes = t / 600;
    const int seconds = (t % 600) / 10;
    const int tenths = (t % 600) % 10;
    auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return two(minutes) + ":" + two(seconds) + ":" + std::to_string(tenths) + "0";
}

// Levels are raised with max and timers are added once per id, so repeating a boss or granting out
// of order never lowers anything. Bombs reach levels 1, 2 and 3 with bosses 2, 6 and 10, the horn
// with bosses 5, 7 and 9. Other numbers outside 1 to 10 grant nothing.
void FPI::unlockNewFeature(int boss) {
    if (!Global::gameStats) return;
    GameStats& s = *Global::gameStats;
    switch (boss) {
        case 1: addBonusTimer(s, "gold", 675, 1350, 2); break;
        case 2:
            addBonusTimer(s, "bombs", 900, 2025, 1.5);
            s.bomb = std::max(s.bomb, 1);
            break;
        case 3: s.potionTab = true; break;
        case 4: addBonusTimer(s, "goodies", 1125, 3375, 1.5); break;
        case 5:
            // The first delay is a quarter of the horn period, 1518.75, while the full 6075 is the
            // maximum.
            addBonusTimer(s, "cor", 0.25 * HORN_PERIOD, HORN_PERIOD, 1.5);
            s.cor = std::max(s.cor, 1);
            break;
        case 6: s.bomb = std::max(s.bomb, 2); break;
        case 7: s.cor = std::max(s.cor, 2); break;
        case 8: s.heartLevel = std::max(s.heartLevel, 2); break;
        case 9: s.cor = std::max(s.cor, 3); break;
        case 10: s.bomb = std::max(s.bomb, 3); break;
        default: break;
    }
}

void FPI::grantBossFeatures() {
    if (!Global::gameStats) return;
    GameStats& s = *Global::gameStats;
    // With 2 granted and boss 5 killed last, this unlocks 3, 4 and 5, and a second call finds
    // nothing to do. A negative stored count is treated as 0, so the loop starts at boss 1.
    for (int k = std::max(s.bossFeaturesGranted, 0) + 1; k <= s.lastKilledBoss; ++k) unlockNewFeature(k);
    // The max keeps the count from falling when lastKilledBoss is the lower of the two.
    s.bossFeaturesGranted = std::max(s.bossFeaturesGranted, s.lastKilledBoss);
}

void FPI::pauseGame0() { send(BusEvents::PAUSE_GAME); }

vh::Ref<DelayedTask> FPI::later(int frames, std::function<void()> fn) {
    // The tasks passed in capture a raw this, so the weak reference is tested before they run; a
    // controller destroyed during the wait turns them into no-ops.
    std::weak_ptr<const void> life = lifeline();
    return DelayedTask::create([life, fn = std::move(fn)] {
        if (!life.expired()) fn();
    }, frames);
}

// Picks one of four ways on, from whether missions are to be shown and whether new bosses fell.
// With missions the chain stops at PANEL_GAMEOVER_MISSION and goOnFail is not called from here;
// without them it ends in goOnFail, after the cards if there are any.
void FPI::showFailure() {
    hideHud();
    later(0, [this] { pauseGame0(); });
    grantBossFeatures();
    const int p = prevKilledBossNum;
    const int q = nowKilledBossNum;
    if (MissionsManager::showMissions() && !MissionsManager::progressLocked) {
        if (q > p) {
            // Starts at the last boss already known, because cardStep advances the counter before
            // using it.
            currentFlip = p;
            cardsThenMissions_ = true;
            cardStep(true);
        } else if (Varnholt* s = shell()) {
            s->addPanel(Varnholt::PANEL_GAMEOVER_MISSION);
        }
    } else if (q > p) {
        currentFlip = p;
        cardsThenMissions_ = false;
        cardStep(false);
    } else {
        goOnFail();
    }
}

void FPI::onGoOnPrincesses(vh::Event&) { cardStep(cardsThenMissions_); }

// Shows one card per call and waits for the next "goOnPrincesses" event. With 2 bosses before and
// 4 now, the first call shows card 3, the next card 4, and the third finds 5 past the end, takes
// the panel and listener away and moves on. The panel stays up between cards and only its content
// changes.
void FPI::cardStep(bool thenMissions) {
    ++currentFlip;
    Varnholt* s = shell();
    if (currentFlip <= nowKilledBossNum) {
        EvntMed::inst().addEventListener(GO_ON_PRINCESSES, this, &FPI::onGoOnPrincesses);
        if (s && !s->unLockContentPanelShown()) s->addPanel(Varnholt::PANEL_KILLED_BOSS_PANEL);
        if (s) s->showBossCard(currentFlip);
        SoundManager::addSound("save_princess_00");
        return;
    }
    if (s && s->unLockContentPanelShown()) s->removePanel(Varnholt::PANEL_KILLED_BOSS_PANEL);
    // Without this, a later event would step the counter again and repeat the end of the chain.
    EvntMed::inst().removeEventListener(GO_ON_PRINCESSES, this, &FPI::onGoOnPrincesses);
    if (thenMissions) {
        if (s) s->addPanel(Varnholt::PANEL_GAMEOVER_MISSION);
    } else {
        goOnFail();
    }
}

// Settles the run. The records, the story unlock and the boss features all come before the save so
// that it includes them, and the game-over panel is added only after the run has been cleared.
void FPI::goOnFail() {
    GameStats& stats = *Global::gameStats;
    stats.goldRecord = std::max(totalCashThisRun, stats.goldRecord);
    later(0, [this] { pauseGame0(); });
    // The time record is the shortest time, hence min, and it counts only for runs in which
    // Global::finishedBoss is set.
    if (Global::finishedBoss) stats.timeRecord = std::min(stats.timeRecord, timeThisRun);
    if (justFinishedStory) finishedStory();
    justFinishedStory = false;
    shownDistance = 0;
    // The tick sounds when the distance exceeds the mark by more than 20, so starting at -4 lets
    // the first one come at 17 instead of 21.
    tickMark_ = -4;
    // The same handle serves the wait before the count-up and the card flips, so a task left from
    // an earlier debrief is stopped before it is replaced.
    if (pendingTask_) pendingTask_->setEnabled(false);
    pendingTask_ = later(COUNT_UP_DELAY, [this] { countUp(); });
    send(BusEvents::UPDATE_MISSIONS);
    grantBossFeatures();
    stats.save();
    clearRun();
    SoundManager::addBGM("title");
    if (Varnholt* s = shell()) s->addPanel(Varnholt::PANEL_GAMEOVER);
}

// Longer distances count up for longer, but far less than in proportion: 0 takes 40 frames and
// 10000 takes 40 + 60 + 10 = 110. A negative distance counts as 0.
void FPI::countUp() {
    const double d = std::max(distThisRun, 0);
    const double frames = 40 + 0.6 * std::sqrt(d) + 0.001 * d;
    vh::FrameTweens::to([] { return static_cast<double>(shownDistance); },
                    [this](double v) {
                        shownDistance = static_cast<int>(v);
                        // Measured on the displayed value, so ticks follow the easing: close
                        // together while the number races, sparser as it slows. Steps of 20 or
                        // less since the last tick stay silent.
                        if (shownDistance > tickMark_ + 20) {
                            tickMark_ = shownDistance;
                            SoundManager::addSound("score_tick_00");
                        }
                    },
                    frames, d,
                    vh::FrameTweenOptions().mode(FrameMaster::GENERIC).ease(vh::Easing::cubicOut).onComplete([this] {
                        // cardStep has left the counter past the last card, so it is set back here
                        // for flipCard to run over the same bosses.
                        if (nowKilledBossNum > prevKilledBossNum) {
                            currentFlip = prevKilledBossNum;
                            flipCard();
                        }
                    }),
                    this, 0.0);
}

// Plays one flip sound per new boss, rescheduling itself every 20 frames. From 2 to 4 it sounds
// for 3 and 4, and the next call ends the chain by returning without a new task.
void FPI::flipCard() {
    ++currentFlip;
    if (currentFlip > nowKilledBossNum) return;
    SoundManager::addSound("princess_card_flip_00");
    pendingTask_ = later(FLIP_DELAY, [this] { flipCard(); });
}

// Opens the story-end groups, from the last to the first, and chooses again so that they can be
// picked. Progress is then locked, and stays so until gotoShop2 recomputes the lock with endless
// mode on.
void FPI::finishedStory() {
    if (!Global::gameStats->finishedStory) return;
    for (auto it = infiniteMissions.rbegin(); it != infiniteMissions.rend(); ++it) MissionsManager::unlockGroup(*it);
    MissionsManager::chooseMissions();
    send(BusEvents::UPDATE_MISSIONS);
    MissionsManager::progressLocked = true;
}

namespace {

using Member = void (FPI::*)(vh::DisplayObject*);
// The closed table of the methods named in the editor.
const std::array<std::pair<std::string_view, Member>, 7>& namedTable() {
    static const std::array<std::pair<std::string_view, Member>, 7> table = {{
        {"resumeGame0", &FPI::resumeGame0},
        {"hideParent", &FPI::hideParent},
        {"onShowShop", &FPI::onShowShop},
        {"closeGameplayPopup", &FPI::closeGameplayPopup},
        {"closeGameplayPopup2", &FPI::closeGameplayPopup2},
        {"onShowPrincess", &FPI::onShowPrincess},
        {"onHideDebrief", &FPI::onHideDebrief},
    }};
    return table;
}

}  // namespace

const std::array<std::string_view, 7>& FPI::namedMethods() {
    static const std::array<std::string_view, 7> names = [] {
        std::array<std::string_view, 7> n;
        for (std::size_t i = 0; i < n.size(); ++i) n[i] = namedTable()[i].first;
        return n;
    }();
    return names;
}

// Entering and removing use the same call: with enter false, an empty method is filed under the
// name. The entries can outlive this controller, so they test its lifeline before calling the
// member.
void FPI::registerNamedMethods(bool enter) {
    std::weak_ptr<const void> life = lifeline();
    for (const auto& [name, member] : namedTable()) {
        FrontMethods::Method method;
        if (enter)
            method = [this, life, member = member](InterfaceItem& item) {
                if (!life.expired()) (this->*member)(&item);
            };
        FrontMethods::add(std::string(name), std::move(method));
    }
}

}  // namespace varnholt
