#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "game/connectivity/BonusSpawnVO.h"
#include "game/connectivity/SaveGameBasic.h"

namespace varnholt {

// The player record, stored under "userData": gold, upgrade levels, pickup levels, bonus
// timers, floors and bosses, records, hearts and their clock, the login streak, the name and
// the tutorial flags. The initial values below are a new player's.
//
// Every part of the game changes the fields directly and calls save() at its own moments.
class GameStats : public SaveGameBasic {
public:
    GameStats();

    // Gold, stored as _cash.
    int cash() const { return _cash; }
    void setCash(int value) { _cash = value; }
    // The most gold the record holds: sums of rewards are worked out in 64 bits and kept
    // within 0 and this cap before they are stored, so no reward can wrap the stored gold.
    static constexpr std::int64_t CASH_CAP = 2'000'000'000;
    // Adds (or, negative, takes) gold with saturation at 0 and CASH_CAP.
    void addCash(std::int64_t delta);
    // A gold amount kept within 0 and CASH_CAP.
    static std::int64_t clampCash(std::int64_t value);
    // a + b, saturated at CASH_CAP (and at 0 below).
    static std::int64_t addSaturated(std::int64_t a, std::int64_t b);

    // Hearts, stored as _curPhysicalPower. Spending the first heart of a full stock starts
    // the heart clock: endIncreasedTime takes the run clock's wall time in ms.
    int curPhysicalPower() const { return _curPhysicalPower; }
    void setCurPhysicalPower(int value);

    // The base reset, then no gold.
    void initialize() override;

    // Adds "cash" and "curPhysicalPower" (through their accessors) to the numeric fields.
    bool readProperty(std::string_view name, double& value) const override;
    bool writeProperty(std::string_view name, double value) override;

    int _cash = 0;
    int potion = 0;
    int launch = 0;
    int armor = 0;
    int speed = 0;
    int damage = 0;
    int shield = 0;
    int luck = 0;
    int glyph = 0;
    int oil = 0;
    int bomb = 0;
    int cor = 0;
    int heartLevel = 1;
    std::vector<BonusSpawnVO> bonusSpawns;
    bool potionTab = false;
    int lastFloor = 0;
    int lastKilledBoss = 0;
    bool finishedStory = false;
    bool infiniteMode = false;
    int maxRecord = 0;
    int goldRecord = 0;
    int timeRecord = 999999999;
    int _curPhysicalPower = 5;
    int maxPhysicalPower = 5;
    // Unset (NaN) until the heart clock first runs; -1 while the hearts are full.
    double endIncreasedTime = std::numeric_limits<double>::quiet_NaN();
    bool physicalPowerStopped = true;
    int continueLoginDays = 1;
    double preLoginTime = 0;
    std::optional<std::string> userName;
    bool firstPlay = true;
    bool firstFight = true;
    int guideStep = 0;
    bool finalWeaponShown = false;
    bool firstShowLava = false;
    bool firstOutscreen = false;
    bool firstShowUpgradeWeapon = false;
    bool firstShowBoss = false;
    bool followed = false;
    bool sponsorSubscribed = false;
    bool liked = false;
    bool sponsorLiked = false;
    bool alreadyPlayed = false;
    bool plussed = false;
    bool finishedMissions = false;
    bool visitedQuests = false;
    // Bosses whose features (bonus timers, bomb and horn levels, ...) have been granted; the
    // features follow lastKilledBoss through this count, so none is lost or granted twice.
    int bossFeaturesGranted = 0;
    // The daily reward of day continueLoginDays has been shown but not yet taken: it is
    // shown again at the next start, and paid once.
    bool loginRewardPending = false;

protected:
    void describeFields(FieldTable& t) override;
};

}  // namespace varnholt
