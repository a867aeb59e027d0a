#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/SwcDefine.h"
#include "game/management/StatFieldTable.h"
#include "game/management/StatTarget.h"
#include "game/management/StatsTable.h"

using namespace varnholt;

namespace {

using Keys = std::set<std::string>;

// Gathers the keys without their values, so two records compare equal when they hold the same
// fields in whatever order.
Keys keysOf(const StatRecord& record) {
    Keys keys;
    for (const auto& e : record.entries()) keys.insert(std::string(e.key));
    return keys;
}

// Set union on a copy of the left side. A key found in both operands is kept once, so families can
// be built from overlapping parts without changing those parts.
Keys operator+(Keys a, const Keys& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// Drawn symbols under "enemy." that are no spawned kind: projectiles, and a kind that only the
// unused records name.
const std::set<std::string_view> NO_RECORD = {
    "enemy.wizardProj",  "enemy.wizardLv2Proj", "enemy.wizardLvXProj",      "enemy.Shuriken",
    "enemy.Shuriken2",   "enemy.Shuriken3",     "enemy.ShurikenBig",        "enemy.ShurikenBoss",
    "enemy.FollowShotProj", "enemy.FollowShotBossProj", "enemy.SkullBalls", "enemy.SkullBalls2",
    "enemy.bouncingEnemy",
};
// The symbols outside "enemy." that do have a record. Other symbols of the registry are skipped by
// the loop below.
const std::set<std::string_view> PICKUPS = {"objects.potionClip", "objects.goldBagClip", "objects.frenchHornClip",
                                            "objects.LifeUp", "objects.bomb"};

// Works in both directions: from each relevant symbol to its record, then from the records back to
// the kinds gathered on the way.
TEST(StatRecords, EveryKindOfTheRegistryHasItsRecordAndEveryRecordAKind) {
    std::set<std::string_view> kinds;
    for (std::string_view name : SwcDefine::names()) {
        // A new "enemy." symbol counts as a monster unless it is listed in NO_RECORD, so adding
        // one without a record fails here instead of going unnoticed.
        const bool monster = name.starts_with("enemy.") && !NO_RECORD.count(name);
        if (!monster && !PICKUPS.count(name)) continue;
        kinds.insert(StatsTable::kindName(name));
        const StatRecord* record = StatsTable::recordForClass(name);
        // ASSERT rather than EXPECT, because the next lines read through the pointer.
        ASSERT_NE(record, nullptr) << name;
        EXPECT_EQ(record->name(), StatsTable::kindName(name));
        for (const char* key : {"cashToGive", "health", "defense", "damage"})
            EXPECT_TRUE(record->number(key).has_value()) << name << " " << key;
        EXPECT_FALSE(record->has("ptsToGive")) << name;
    }
    // Equal sizes together with the name check below also rule out two records with the same name,
    // since the set would hold that name once.
    EXPECT_EQ(kinds.size(), StatsTable::records().size());
    for (const StatRecord& record : StatsTable::records()) EXPECT_TRUE(kinds.count(record.name())) << record.name();
}

// The comparison is exact, so an extra key fails just as a missing one does. That matters because
// a key left out of a record keeps the class default when the record is copied.
TEST(StatRecords, EachFamilyHoldsExactlyItsKeys) {
    const Keys bar = {"barDiffX", "barDiffY"};
    const Keys base = {"cashToGive", "health", "defense", "damage"};
    // 4 base keys, 2 bar offsets and sustain make 7 keys for a walking monster.
    const Keys ground = base + bar + Keys{"sustain"};
    const Keys flyer = base + bar + Keys{"floating"};
    const Keys spikeBall = base + bar + Keys{"maxTimeBeforeSpike", "warningTime", "spikeInTime", "sustain"};
    // Level 1 of this family also has a warningTime; it is added in the table below rather than
    // here.
    const Keys flyingSpike = base + bar + Keys{"maxTimeBeforeSpike", "firstAdvance", "sustain", "myWiggle"};
    const Keys shooter = base + bar + Keys{"projectileSpeed", "maxTimeBeforeShooting", "firstAdvance", "warningTime",
                                           "repeat", "sustain", "sustainLateralMove", "assetToShoot",
                                           "sustainLateralMoveSpeed"};
    const Keys sideShooter = base + bar + Keys{"assetToShoot", "projectileSpeed", "maxTimeBeforeShooting",
                                               "warningTime", "repeat", "burstTime", "sustain", "burstNumber",
                                               "firstAdvance"};
    const Keys followShooter = base + bar + Keys{"assetToShoot", "projectileSpeed", "maxTimeBeforeShooting",
                                                 "firstAdvance", "warningTime", "repeat", "burstNumber"};
    const Keys wizard = base + bar + Keys{"projectileSpeed", "warningTime", "sustain", "numProjectiles", "assetToShoot"};
    const Keys dasher = base + bar + Keys{"maxTimeBeforeShooting", "firstAdvance", "warningTime", "floating"};
    const Keys pickup = base + Keys{"floating", "sustain"};

    // Families are keyed by their full key set. Several bosses share the set of an ordinary
    // family, such as Boss2 with the dashers, while others need a set spelled out for them.
    const std::vector<std::pair<Keys, std::vector<std::string_view>>> families = {
        {ground, {"basicLv1", "basicLv2", "basicLv3", "basicLv4", "basicLv5", "basicLv6", "basicLvX"}},
        {flyer, {"flyingLv1", "flyingLv2", "flyingLv3", "flyingLv4", "flyingLv5", "flyingLv6", "flyingLvX"}},
        {spikeBall, {"spikeBallLv1", "spikeBallLv2", "spikeBallLv3"}},
        {Keys(base + bar + Keys{"maxTimeBeforeSpike", "warningTime", "sustain"}), {"spikeBallLvX"}},
        {flyingSpike + Keys{"warningTime"}, {"flyingSpikeLv1"}},
        {flyingSpike, {"flyingSpikeLv2", "flyingSpikeLv3", "flyingSpikeLvX"}},
        {shooter, {"shooterLv1_0", "shooterLv1_1", "shooterLv2_0", "shooterLv2_1", "shooterLv3", "shooterLvX"}},
        {sideShooter, {"sideShooterLv1", "sideShooterLv2", "sideShooterLv3", "sideShooterLvX"}},
        {followShooter, {"followShooterLv1", "followShooterLv2", "followShooterLvX"}},
        {wizard, {"wizardLv1", "wizardLv2", "wizardLvX"}},
        {dasher, {"dasherLv1", "dasherLv2", "dasherLvX"}},
        {pickup, {"goldBagClip", "LifeUp", "potionClip", "frenchHornClip", "bomb"}},
        {base + Keys{"floating"}, {"goodies_filled"}},
        {base + bar + Keys{"sustain"}, {"Boss9"}},
        {base + bar + Keys{"floating", "sustain"}, {"Boss3"}},
        {base + bar + Keys{"maxTimeBeforeSpike", "firstAdvance", "warningTime", "spikeInTime", "sustain", "myWiggle"},
         {"BossCiTou"}},
        {shooter, {"Boss6", "Boss5"}},
        {base + bar + Keys{"assetToShoot", "projectileSpeed", "burstNumber", "maxTimeBeforeShooting", "firstAdvance",
                           "warningTime", "repeat", "burstTime"},
         {"Boss7"}},
        {dasher, {"Boss2"}},
        {followShooter, {"Boss4"}},
        {wizard, {"Boss8"}},
        {base + bar + Keys{"projectileSpeed", "maxTimeBeforeShooting", "firstAdvance", "warningTime", "repeat",
                           "burstNumber", "assetToShoot"},
         {"Boss10"}},
    };
    // Counts the kinds visited. The table lists 57, so a 58th record that belongs to no family
    // breaks the final comparison even though its keys were never looked at.
    std::size_t covered = 0;
    for (const auto& [keys, kinds] : families)
        for (std::string_view kind : kinds) {
            const StatRecord* record = StatsTable::record(kind);
            ASSERT_NE(record, nullptr) << kind;
            EXPECT_EQ(keysOf(*record), keys) << kind;
            ++covered;
        }
    EXPECT_EQ(covered, StatsTable::records().size());
}

// One expected number. Text fields can't be held here and are checked separately after the loop.
struct Value {
    const char* kind;
    const char* key;
    double number;
};

// Samples values across the families, favouring places where a level departs from its neighbours,
// such as the damage of 5 and 13 for spikeBallLv2 and spikeBallLv3.
TEST(StatRecords, SpotValues) {
    const Value values[] = {
        {"basicLv1", "barDiffX", 3.65},        {"basicLv1", "barDiffY", -62.3},
        {"basicLv1", "sustain", 15},           {"basicLvX", "defense", 5},
        {"basicLv6", "barDiffY", -72.3},       {"flyingLv1", "barDiffX", 0.1},
        {"flyingLv5", "barDiffY", -77.8},      {"flyingLvX", "floating", 0.9},
        {"spikeBallLv2", "damage", 5},         {"spikeBallLv3", "damage", 13},
        {"spikeBallLv3", "spikeInTime", 50},   {"spikeBallLv3", "sustain", 75},
        {"spikeBallLvX", "defense", 6},        {"spikeBallLv1", "maxTimeBeforeSpike", 55},
        {"flyingSpikeLv1", "warningTime", 35}, {"flyingSpikeLv1", "barDiffY", -70.85},
        {"flyingSpikeLv2", "myWiggle", 100},   {"flyingSpikeLv3", "barDiffY", -75.35},
        {"flyingSpikeLvX", "sustain", -1},     {"shooterLv1_0", "sustainLateralMoveSpeed", 4},
        {"shooterLv2_1", "barDiffY", -63.05},  {"shooterLv3", "barDiffX", 10.6},
        {"shooterLvX", "defense", 7},          {"sideShooterLv1", "firstAdvance", 25},
        {"sideShooterLv2", "barDiffY", -121.8}, {"sideShooterLvX", "burstNumber", 4},
        {"sideShooterLv3", "projectileSpeed", 1.75}, {"followShooterLv1", "barDiffX", 30.6},
        {"followShooterLv1", "barDiffY", -10.8}, {"followShooterLvX", "barDiffX", -5.6},
        {"followShooterLv2", "projectileSpeed", 4.5}, {"wizardLv1", "numProjectiles", 5},
        {"wizardLv2", "defense", 9},           {"wizardLvX", "barDiffX", 20.6},
        {"dasherLv1", "barDiffY", -74.35},     {"dasherLvX", "firstAdvance", 135},
        {"goodies_filled", "floating", 0},     {"goodies_filled", "cashToGive", 5},
        {"Boss9", "barDiffX", 3.65},           {"Boss3", "barDiffX", -10.1},
        {"BossCiTou", "myWiggle", 50},         {"Boss6", "barDiffY", -95.8},
        {"Boss7", "firstAdvance", 25},         {"Boss2", "barDiffY", -120.35},
        {"Boss4", "burstNumber", 2},           {"Boss8", "numProjectiles", 6},
        {"Boss8", "defense", 8},               {"Boss5", "barDiffY", -108.05},
        {"Boss10", "health", 100},             {"Boss10", "burstNumber", 6},
        {"Boss10", "barDiffY", -160.8},        {"goldBagClip", "sustain", 45},
        {"LifeUp", "sustain", 60},             {"potionClip", "sustain", 120},
        {"frenchHornClip", "sustain", 120},    {"bomb", "sustain", -1},
        {"bomb", "floating", 0.9},             {"bomb", "damage", 0},
    };
    for (const Value& v : values) {
        const StatRecord* record = StatsTable::record(v.kind);
        ASSERT_NE(record, nullptr) << v.kind;
        // number() gives an optional, so a missing key fails as a mismatch instead of being read
        // as 0. The comparison is exact, without a tolerance.
        EXPECT_EQ(record->number(v.key), v.number) << v.kind << " " << v.key;
    }
    EXPECT_EQ(StatsTable::record("shooterLv1_0")->text("assetToShoot"), "Shuriken");
    EXPECT_EQ(StatsTable::record("shooterLv1_0")->text("sustainLateralMove"), "linear");
    EXPECT_EQ(StatsTable::record("sideShooterLvX")->text("assetToShoot"), "ShurikenBig");
    EXPECT_EQ(StatsTable::record("wizardLv1")->text("assetToShoot"), "SkullBalls");
    EXPECT_EQ(StatsTable::record("Boss10")->text("assetToShoot"), "Shuriken");
    EXPECT_EQ(StatsTable::record("Boss5")->text("sustainLateralMove"), "linear");
    // A text key read as a number, and a number key read as a text, give nothing.
    EXPECT_FALSE(StatsTable::record("Boss5")->number("assetToShoot").has_value());
    EXPECT_FALSE(StatsTable::record("Boss5")->text("defense").has_value());
}

// A record names its projectile without the package. "Shuriken" has to exist in the registry as
// "enemy.Shuriken"; records without a projectile are passed over.
TEST(StatRecords, ProjectileKindsOfTheRecordsAreDrawnSymbols) {
    for (const StatRecord& record : StatsTable::records()) {
        if (auto asset = record.text("assetToShoot")) {
            EXPECT_TRUE(SwcDefine::has(std::string("enemy.") + std::string(*asset))) << record.name();
        }
    }
}

// Guards a value derived from three fields, which a change to one of them would shift unseen.
TEST(StatRecords, FirstCountsOfTheSideShooters) {
    auto firstCount = [](const char* kind) {
        // Both the record and its three keys must exist, since the results are dereferenced
        // unchecked. With a firstAdvance of 25, sideShooterLv1 reaches 15 because its other two
        // fields differ by 40.
        const StatRecord& r = *StatsTable::record(kind);
        return *r.number("maxTimeBeforeShooting") - *r.number("warningTime") - *r.number("firstAdvance");
    };
    EXPECT_EQ(firstCount("sideShooterLv1"), 15);
    EXPECT_EQ(firstCount("Boss7"), 15);
    EXPECT_EQ(firstCount("sideShooterLv2"), 10);
    EXPECT_EQ(firstCount("sideShooterLv3"), 10);
    EXPECT_EQ(firstCount("sideShooterLvX"), 10);
}

// Case matters, so "lifeUp" and "boss10" find nothing, and an unknown or empty name gives null.
TEST(StatRecords, LookupIsExactAndStripsThePackage) {
    EXPECT_NE(StatsTable::record("LifeUp"), nullptr);
    EXPECT_EQ(StatsTable::record("lifeUp"), nullptr);
    EXPECT_EQ(StatsTable::record("boss10"), nullptr);
    EXPECT_EQ(StatsTable::record(""), nullptr);
    EXPECT_EQ(StatsTable::record("bouncingEnemy"), nullptr);
    EXPECT_EQ(StatsTable::recordForClass("enemy.basicLv1"), StatsTable::record("basicLv1"));
    // The package may be set off by a dot or by a double colon, and a name without a package
    // passes through unchanged.
    EXPECT_EQ(StatsTable::recordForClass("objects::goldBagClip"), StatsTable::record("goldBagClip"));
    EXPECT_EQ(StatsTable::recordForClass("goodies_filled"), StatsTable::record("goodies_filled"));
    // Stripping the package leaves an empty name, which has no record.
    EXPECT_EQ(StatsTable::recordForClass("enemy."), nullptr);
}

// A monster base and a shooting variant as the monster classes will bind them.
struct FakeEnemy : StatTarget {
    // The defaults differ from many record values, so a copied field can be told from an untouched
    // one: cashToGive starts at 50 and the shooter record sets it to 2.
    int cashToGive = 50;
    double health = 1;
    double defense = 2;
    int damage = 1;
    int sustain = 0;
    double floating = 0.98;
    double barDiffX = 0;
    double barDiffY = 70;
    std::string sustainLateralMove = "none";
    double sustainLateralMoveSpeed = 7;

    // Returns false when the table has no such key or the field's type does not fit; applyTo
    // counts these refusals.
    bool setStat(std::string_view key, double value) override { return fields().set(*this, key, value); }
    bool setStat(std::string_view key, std::string_view text) override { return fields().set(*this, key, text); }

    // Built on the first call and shared by the objects of the class. It binds members, not
    // addresses, so the object to write to is passed with each call.
    static const StatFieldTable<FakeEnemy>& fields() {
        static const StatFieldTable<FakeEnemy> table{
            {"cashToGive", &FakeEnemy::cashToGive}, {"health", &FakeEnemy::health},
            {"defense", &FakeEnemy::defense},       {"damage", &FakeEnemy::damage},
            {"sustain", &FakeEnemy::sustain},       {"floating", &FakeEnemy::floating},
            {"barDiffX", &FakeEnemy::barDiffX},     {"barDiffY", &FakeEnemy::barDiffY},
            {"sustainLateralMove", &FakeEnemy::sustainLateralMove},
            {"sustainLateralMoveSpeed", &FakeEnemy::sustainLateralMoveSpeed},
        };
        return table;
    }
};

// Adds shooting fields of its own and leaves the remaining keys to the base, as a chain of tables.
struct FakeShooter : FakeEnemy {
    std::string assetToShoot;
    double projectileSpeed = 3;
    int repeat = 1;
    int maxTimeBeforeShooting = 45;
    int warningTime = 30;
    int firstAdvance = 30;

    bool setStat(std::string_view key, double value) override {
        // The own table is tried first and the base is asked only if it refuses. A key therefore
        // counts as refused when neither level knows it.
        return fields().set(*this, key, value) || FakeEnemy::setStat(key, value);
    }
    // Texts need this override too. Without it assetToShoot would go straight to the base, which
    // has no such field.
    bool setStat(std::string_view key, std::string_view text) override {
        return fields().set(*this, key, text) || FakeEnemy::setStat(key, text);
    }

    // Hides the base's function of the same name and lists just the six shooting keys. The base's
    // setStat still uses the base's own table.
    static const StatFieldTable<FakeShooter>& fields() {
        static const StatFieldTable<FakeShooter> table{
            {"assetToShoot", &FakeShooter::assetToShoot},     {"projectileSpeed", &FakeShooter::projectileSpeed},
            {"repeat", &FakeShooter::repeat},                 {"maxTimeBeforeShooting", &FakeShooter::maxTimeBeforeShooting},
            {"warningTime", &FakeShooter::warningTime},       {"firstAdvance", &FakeShooter::firstAdvance},
        };
        return table;
    }
};

// The record mixes whole numbers, fractions and texts, and its keys are split over both classes,
// so one copy exercises both tables and both overloads.
TEST(StatRecordCopy, EveryKeyLandsOnTheFieldOfItsName) {
    FakeShooter shooter;
    // A result of 0 means that no key was refused.
    EXPECT_EQ(StatsTable::record("shooterLv2_0")->applyTo(shooter), 0);
    EXPECT_EQ(shooter.cashToGive, 2);
    EXPECT_EQ(shooter.defense, 4);
    // Negative values are ordinary data and must arrive unchanged.
    EXPECT_EQ(shooter.sustain, -1);
    EXPECT_EQ(shooter.repeat, -1);
    EXPECT_EQ(shooter.maxTimeBeforeShooting, 105);
    EXPECT_EQ(shooter.firstAdvance, 60);
    EXPECT_EQ(shooter.assetToShoot, "Shuriken2");
    EXPECT_EQ(shooter.sustainLateralMove, "linear");
    EXPECT_EQ(shooter.sustainLateralMoveSpeed, 5);
    EXPECT_EQ(shooter.barDiffY, -79.8);
    // Keys the record leaves out keep the class defaults.
    EXPECT_EQ(shooter.floating, 0.98);
}

// A refused key does not stop the copy; the ones after it are still applied.
TEST(StatRecordCopy, KeysWithoutAFieldAreCountedAndLeftAlone) {
    FakeEnemy enemy;
    // The base has no shooting fields: assetToShoot, projectileSpeed, maxTimeBeforeShooting,
    // firstAdvance, warningTime and repeat are refused.
    EXPECT_EQ(StatsTable::record("Boss6")->applyTo(enemy), 6);
    // Boss6 has 15 keys. Six are refused and the other nine land, these two among them.
    EXPECT_EQ(enemy.health, 10);
    EXPECT_EQ(enemy.barDiffX, 10.6);

    FakeEnemy flyer;
    // The table can also copy a record directly, without going through setStat, and counts
    // refusals the same way. Flyers have no sustain key, so that field keeps its 0.
    EXPECT_EQ(FakeEnemy::fields().apply(*StatsTable::record("flyingLv4"), flyer), 0);
    EXPECT_EQ(flyer.sustain, 0);
    EXPECT_EQ(flyer.floating, 0.9);
}

// Record values are doubles, so a whole number field has to convert them. Converting a double that
// int can't hold is undefined in C++, hence the refusal.
TEST(StatRecordCopy, WholeNumberFieldsTruncateAndRefuseWhatNoIntHolds) {
    FakeEnemy enemy;
    const auto& f = FakeEnemy::fields();
    EXPECT_TRUE(f.set(enemy, "cashToGive", 2.9));
    EXPECT_EQ(enemy.cashToGive, 2);
    // Truncation goes towards zero: -1.7 becomes -1, where rounding down would give -2.
    EXPECT_TRUE(f.set(enemy, "sustain", -1.7));
    EXPECT_EQ(enemy.sustain, -1);
    EXPECT_FALSE(f.set(enemy, "damage", std::numeric_limits<double>::quiet_NaN()));
    // 1e12 is far beyond the largest 32-bit int, about 2.1e9. After both refusals damage still
    // holds its default of 1.
    EXPECT_FALSE(f.set(enemy, "damage", 1e12));
    EXPECT_EQ(enemy.damage, 1);
    // A text for a number field and a number for a text field are refused.
    EXPECT_FALSE(f.set(enemy, "health", std::string_view("3")));
    EXPECT_FALSE(f.set(enemy, "sustainLateralMove", 1.0));
    EXPECT_EQ(enemy.health, 1);
    EXPECT_EQ(enemy.sustainLateralMove, "none");
    // A key unknown to the table is refused the same way as one of the wrong type.
    EXPECT_FALSE(f.set(enemy, "speed", 4.0));
    EXPECT_TRUE(f.has("barDiffX"));
    EXPECT_FALSE(f.has("ptsToGive"));
}

// A pointer to a base member converts to a pointer to a member of the derived class, so one table
// can list both levels instead of chaining two.
TEST(StatRecordCopy, ADerivedTableMayBindMembersOfItsBase) {
    const StatFieldTable<FakeShooter> table{{"health", &FakeEnemy::health}, {"repeat", &FakeShooter::repeat}};
    FakeShooter shooter;
    EXPECT_TRUE(table.set(shooter, "health", 4.0));
    EXPECT_EQ(shooter.health, 4);
}

}  // namespace
