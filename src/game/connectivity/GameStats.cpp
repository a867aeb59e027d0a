/*
 * Binds the player record's fields to their stored names and guards the two values that carry
 * rules, gold and hearts. The base class loads, saves and resets through the table filled here.
 * Numeric access by name passes through the overrides first, so a heart write still reaches the
 * accessor that sets the clock.
 */
#include "game/connectivity/GameStats.h"

#include <algorithm>

#include "platform/core/Clock.h"

namespace varnholt {

// Must run in this constructor's body: the fields then hold a new player's values, and the virtual
// describeFields call reaches this class.
GameStats::GameStats() { bindFields(); }

// These names are the keys in the store. After a rename, the old entry is ignored and the field
// keeps its current value.
void GameStats::describeFields(FieldTable& t) {
    t.add("_cash", _cash);
    t.add("potion", potion);
    t.add("launch", launch);
    t.add("armor", armor);
    t.add("speed", speed);
    t.add("damage", damage);
    t.add("shield", shield);
    t.add("luck", luck);
    t.add("glyph", glyph);
    t.add("oil", oil);
    t.add("bomb", bomb);
    t.add("cor", cor);
    t.add("heartLevel", heartLevel);
    t.add("bonusSpawns", bonusSpawns);
    t.add("potionTab", potionTab);
    t.add("lastFloor", lastFloor);
    t.add("lastKilledBoss", lastKilledBoss);
    t.add("finishedStory", finishedStory);
    t.add("infiniteMode", infiniteMode);
    t.add("maxRecord", maxRecord);
    t.add("goldRecord", goldRecord);
    t.add("timeRecord", timeRecord);
    t.add("_curPhysicalPower", _curPhysicalPower);
    t.add("maxPhysicalPower", maxPhysicalPower);
    t.add("endIncreasedTime", endIncreasedTime);
    t.add("physicalPowerStopped", physicalPowerStopped);
    t.add("continueLoginDays", continueLoginDays);
    t.add("preLoginTime", preLoginTime);
    t.add("userName", userName);
    t.add("firstPlay", firstPlay);
    t.add("firstFight", firstFight);
    t.add("guideStep", guideStep);
    t.add("finalWeaponShown", finalWeaponShown);
    t.add("firstShowLava", firstShowLava);
    t.add("firstOutscreen", firstOutscreen);
    t.add("firstShowUpgradeWeapon", firstShowUpgradeWeapon);
    t.add("firstShowBoss", firstShowBoss);
    t.add("followed", followed);
    t.add("sponsorSubscribed", sponsorSubscribed);
    t.add("liked", liked);
    t.add("sponsorLiked", sponsorLiked);
    t.add("alreadyPlayed", alreadyPlayed);
    t.add("plussed", plussed);
    t.add("finishedMissions", finishedMissions);
    t.add("visitedQuests", visitedQuests);
    t.add("bossFeaturesGranted", bossFeaturesGranted);
    t.add("loginRewardPending", loginRewardPending);
}

void GameStats::setCurPhysicalPower(int value) {
    // Tested before the assignment because it needs the old stock. With a maximum of 5, going from
    // 5 to 4 sets the anchor, while 4 to 3 leaves the running clock alone.
    if (value == maxPhysicalPower - 1 && _curPhysicalPower == maxPhysicalPower)
        endIncreasedTime = static_cast<double>(vh::Clock::shared().wallMs());
    _curPhysicalPower = value;
}

void GameStats::initialize() {
    SaveGameBasic::initialize();
    _cash = 0;
}

bool GameStats::readProperty(std::string_view name, double& value) const {
    if (name == "cash") {
        value = cash();
        return true;
    }
    if (name == "curPhysicalPower") {
        value = curPhysicalPower();
        return true;
    }
    return SaveGameBasic::readProperty(name, value);
}

bool GameStats::writeProperty(std::string_view name, double value) {
    if (name == "cash") return SaveGameBasic::writeProperty("_cash", value);
    if (name == "curPhysicalPower") {
        // Convert as the stored field does, then go through the accessor so that the heart
        // clock's anchor follows.
        const int before = _curPhysicalPower;
        SaveGameBasic::writeProperty("_curPhysicalPower", value);
        const int wanted = _curPhysicalPower;
        // Puts the old stock back so the setter sees the real step. Writing 4.0 over 5 would
        // otherwise look like 4 to 4 and set no anchor.
        _curPhysicalPower = before;
        setCurPhysicalPower(wanted);
        return true;
    }
    return SaveGameBasic::writeProperty(name, value);
}

std::int64_t GameStats::clampCash(std::int64_t value) { return std::clamp<std::int64_t>(value, 0, CASH_CAP); }

// For example, 1,999,999,990 + 50 gives 2,000,000,000, and 30 - 100 gives 0.
std::int64_t GameStats::addSaturated(std::int64_t a, std::int64_t b) {
    // Both are clamped first, so the sum cannot leave the 64-bit range.
    return clampCash(clampCash(a) + std::clamp<std::int64_t>(b, -CASH_CAP, CASH_CAP));
}

// The cast cannot overflow, as CASH_CAP is below the largest 32-bit int.
void GameStats::addCash(std::int64_t delta) { _cash = static_cast<int>(addSaturated(_cash, delta)); }

}  // namespace varnholt
