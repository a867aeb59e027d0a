/*
 * Holds the balance numbers as compile-time arrays and publishes them through the static members
 * of StatsTable. Level-indexed arrays are wrapped in named StatsLine objects, while the stat
 * records of monsters, bosses and pickups are gathered in one table that is searched by name. A
 * caller holding an asset or class name goes through recordForClass, which strips the qualifier
 * with kindName and passes the rest to record. The first such search builds a name-sorted index,
 * and later searches reuse it. Nothing else is built at run time, so the arrays can be edited
 * freely as long as their positions still mean levels or floors.
 */
#include "game/management/StatsTable.h"

#include <algorithm>
#include <vector>

namespace varnholt {

namespace {

// Upgrade lines: {val, price} by level. The vals of damage, speed, glyph, luck and potion
// have no reader; they mirror the in-run value of the same level.
constexpr StatsTable::Entry DAMAGE[] = {
    {1, 0}, {2, 1250}, {3, 3750}, {4, 12000}, {5, 30000}, {6, 70000}, {7, 155000}, {8, 725000},
};
// Lives are 3 plus the level, so level 4 gives 7. A price covers one step only: reaching level 2
// from nothing costs 950 + 2850 = 3800.
constexpr StatsTable::Entry ARMOR[] = {
    {3, 0}, {4, 950}, {5, 2850}, {6, 9500}, {7, 20000}, {8, 50000}, {9, 115000},
};
// The steps between levels are uneven (10, 20, 20, 30, 30, 30), so a value cannot be computed from
// its level and has to be read from here.
constexpr StatsTable::Entry LAUNCH[] = {
    {25, 0}, {35, 675}, {55, 3150}, {75, 10000}, {105, 30000}, {135, 62000}, {165, 125000},
};
// Only the prices matter here. To change how fast the knight is at a level, edit SPEED2, and keep
// this column equal to it so that the mirror stays true.
constexpr StatsTable::Entry SPEED[] = {
    {1.66, 0}, {3.33, 1150}, {5, 3500}, {6.66, 13000}, {8.33, 30000}, {10, 50000}, {11.7, 160000},
};
// The seven vals match GLYPH2 one for one; the in-run strength is tuned there and the cost of
// reaching it here.
constexpr StatsTable::Entry GLYPH[] = {
    {1, 0}, {2, 1050}, {3, 5150}, {4, 10500}, {5, 25000}, {6, 62000}, {7, 155000},
};
// Unlike the glyph line above, this val is read in the run, so changing it changes play and not
// just the shop.
constexpr StatsTable::Entry SHIELD[] = {
    {1, 0}, {2, 850}, {3, 2500}, {4, 9000}, {5, 19000}, {6, 40000}, {7, 100000},
};
// The val equals the level here. What a luck level is worth on the gold roll is set separately in
// GOLD_LUCK_BONUS, which has one entry for each of these seven levels.
constexpr StatsTable::Entry LUCK[] = {
    {0, 0}, {1, 1150}, {2, 3500}, {3, 10250}, {4, 24000}, {5, 50000}, {6, 145000},
};
// This line falls as the level rises, because a smaller drag is the better one; code that expects
// the best value to be the largest would get it backwards. The gains shrink while the prices grow:
// level 1 takes off 0.000156 for 950, level 6 only 0.000025 for 100000.
constexpr StatsTable::Entry OIL[] = {
    {0.0006, 0}, {0.000444, 950}, {0.00034, 2850}, {0.000268, 9000}, {0.000219, 20000}, {0.000184, 40000},
    {0.000159, 100000},
};
// The vals repeat the first eight entries of POWER_TIMES. The duration is read from there, so a
// change made only here alters the price or nothing.
constexpr StatsTable::Entry POTION[] = {
    {225, 0}, {270, 1000}, {315, 3000}, {360, 9000}, {405, 18000}, {450, 40000}, {495, 80000}, {540, 230000},
};
// The horn is never bought; its line holds its level.
constexpr StatsTable::Entry COR[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};

// In-run lines: {val, price} by level (plus the potion's bonus level). armor2, shield2, launch2
// and oil2 have no reader; they mirror their upgrade lines.
constexpr StatsTable::Entry LUCK2[] = {
    {0, 666}, {1, 666}, {2, 666}, {3, 666}, {4, 666}, {5, 666}, {6, 666}, {7, 666},
};
// Has one entry more than DAMAGE. The top upgrade level is 7, and the potion's bonus level lifts
// it to 8, which reads 9; without the ninth entry the read would be held at 8 and the potion would
// add nothing to a fully upgraded knight.
constexpr StatsTable::Entry DAMAGE2[] = {
    {1, 666}, {2, 666}, {3, 666}, {4, 666}, {5, 666}, {6, 666}, {7, 666}, {8, 666}, {9, 666},
};
// The first seven vals are those of SPEED. The entries after them serve levels above the last one
// sold: level 6 with one bonus level reads 13.3 instead of being held at 11.7.
constexpr StatsTable::Entry SPEED2[] = {
    {1.66, 666}, {3.33, 666}, {5, 666}, {6.66, 666}, {8.33, 666}, {10, 666}, {11.7, 666}, {13.3, 666},
    {15, 666},
};
// Ends at the same level as GLYPH, so an index of 7 is held to the last entry and still reads 7.
constexpr StatsTable::Entry GLYPH2[] = {{1, 666}, {2, 666}, {3, 666}, {4, 666}, {5, 666}, {6, 666}, {7, 666}};
// A copy of the ARMOR vals that nothing reads. Change lives in ARMOR, and then here to keep the
// two alike.
constexpr StatsTable::Entry ARMOR2[] = {{3, 666}, {4, 666}, {5, 666}, {6, 666}, {7, 666}, {8, 666}, {9, 666}};
// Mirrors SHIELD in the same way; the draw for gold bags takes its start from SHIELD.
constexpr StatsTable::Entry SHIELD2[] = {
    {1, 666}, {2, 666}, {3, 666}, {4, 666}, {5, 666}, {6, 666}, {7, 666},
};
// Mirrors LAUNCH; editing a launch speed here has no effect on the run.
constexpr StatsTable::Entry LAUNCH2[] = {
    {25, 666}, {35, 666}, {55, 666}, {75, 666}, {105, 666}, {135, 666}, {165, 666},
};
// Mirrors OIL, including its falling order.
constexpr StatsTable::Entry OIL2[] = {
    {0.0006, 666}, {0.000444, 666}, {0.00034, 666}, {0.000268, 666}, {0.000219, 666}, {0.000184, 666},
    {0.000159, 666},
};
// Share of the speed a fall costs, by rocket level.
constexpr StatsTable::Entry OLD_SHIELD[] = {
    {0.25, 666}, {0.2, 666}, {0.16, 666}, {0.128, 666}, {0.1024, 666}, {0.08192, 666}, {0.065536, 666},
};

// Gold-roll bonus by luck level; frames of a potion power by potion level.
constexpr double GOLD_LUCK_BONUS[] = {0.01, 0.015, 0.02, 0.025, 0.03, 0.035, 0.04};
// Indexed by potion level: level 0 lasts 225 frames, level 3 lasts 360. The ninth entry goes one
// level past the last one in POTION. As the unit is frames, the real duration depends on the frame
// rate.
constexpr int POWER_TIMES[] = {225, 270, 315, 360, 405, 450, 495, 540, 595};

// Bonus periods in frames; only the first element of each is read.
constexpr int GOODIES_SPAWN[] = {3375, 3375, 3375, 3375, 3375, 3375, 3375};
// The shortest of the three periods. Since only element 0 is read, changing a later element does
// not make the period depend on a level.
constexpr int POTION_SPAWN[] = {2700, 2700, 2700, 2700, 2700, 2700, 2700};
// The longest of the three periods, 2.25 times that of the potion.
constexpr int HORN_SPAWN[] = {6075, 6075, 6075, 6075, 6075, 6075, 6075};

// Drop rows of the boss floors, rising in strength.
constexpr StatsTable::DropRow BONUS[] = {
    {{{"objects.goldBagClip", 1}, {"objects.goldBagClip", 1}, {"objects.goldBagClip", 1}, {"objects.LifeUp", 1}}},
    {{{"objects.goldBagClip", 1}, {"objects.goldBagClip", 1}, {"objects.bomb", 1}, {"objects.LifeUp", 1}}},
    {{{"objects.goldBagClip", 2}, {"objects.potionClip", 1}, {"objects.bomb", 1}, {"objects.LifeUp", 1}}},
    {{{"objects.goldBagClip", 2}, {"objects.goldBagClip", 2}, {"objects.bomb", 1}, {"objects.LifeUp", 1}}},
    {{{"objects.goldBagClip", 2}, {"objects.goldBagClip", 2}, {"objects.bomb", 1}, {"objects.LifeUp", 1}}},
    {{{"objects.goldBagClip", 3}, {"objects.potionClip", 1}, {"objects.bomb", 1}, {"objects.LifeUp", 1}}},
    {{{"objects.goldBagClip", 3}, {"objects.goldBagClip", 3}, {"objects.bomb", 2}, {"objects.LifeUp", 1}}},
    {{{"objects.goldBagClip", 3}, {"objects.goldBagClip", 3}, {"objects.bomb", 2}, {"objects.LifeUp", 1}}},
    {{{"objects.goldBagClip", 3}, {"objects.goldBagClip", 3}, {"objects.bomb", 2}, {"objects.LifeUp", 2}}},
    {{{"objects.goldBagClip", 3}, {"objects.goldBagClip", 3}, {"objects.bomb", 3}, {"objects.LifeUp", 2}}},
};

// Stat records by family; a key left out keeps the class default.
// Ground jumpers.
constexpr StatRecord::Entry R_basicLv1[] = {
    {"cashToGive", 1}, {"health", 1}, {"damage", 1}, {"sustain", 15}, {"defense", 1}, {"barDiffX", 3.65},
    {"barDiffY", -62.3},
};
// From Lv1 to Lv6 just two things change in this family: defense, which equals the level number,
// and the barDiff offsets. Health, damage, sustain and cash stay the same, so defense alone
// carries the rise in difficulty within these records.
constexpr StatRecord::Entry R_basicLv2[] = {
    {"cashToGive", 1}, {"health", 1}, {"damage", 1}, {"sustain", 15}, {"defense", 2}, {"barDiffX", 0.2},
    {"barDiffY", -63.3},
};
constexpr StatRecord::Entry R_basicLv3[] = {
    {"cashToGive", 1}, {"health", 1}, {"damage", 1}, {"sustain", 15}, {"defense", 3}, {"barDiffX", 0.6},
    {"barDiffY", -67.3},
};
constexpr StatRecord::Entry R_basicLv4[] = {
    {"cashToGive", 1}, {"health", 1}, {"damage", 1}, {"sustain", 15}, {"defense", 4}, {"barDiffX", 0.6},
    {"barDiffY", -67.3},
};
constexpr StatRecord::Entry R_basicLv5[] = {
    {"cashToGive", 1}, {"health", 1}, {"damage", 1}, {"sustain", 15}, {"defense", 5}, {"barDiffX", -3.4},
    {"barDiffY", -67.3},
};
constexpr StatRecord::Entry R_basicLv6[] = {
    {"cashToGive", 1}, {"health", 1}, {"damage", 1}, {"sustain", 15}, {"defense", 6}, {"barDiffX", -3.4},
    {"barDiffY", -72.3},
};
// Has the defense of Lv5 with the offsets of Lv6. The X records are kinds of their own and do not
// continue the numbered scale, so a new Lv7 should not be derived from them.
constexpr StatRecord::Entry R_basicLvX[] = {
    {"cashToGive", 1}, {"health", 1}, {"damage", 1}, {"sustain", 15}, {"defense", 5}, {"barDiffX", -3.4},
    {"barDiffY", -72.3},
};

// Flyers.
constexpr StatRecord::Entry R_flyingLv1[] = {
    {"cashToGive", 1}, {"health", 1}, {"damage", 1}, {"floating", 0.9}, {"defense", 1}, {"barDiffX", 0.1},
    {"barDiffY", -55.3},
};
// Follows the same pattern as the ground family, with defense equal to the level number, but sets
// floating and leaves sustain to the class default.
constexpr StatRecord::Entry R_flyingLv2[] = {
    {"cashToGive", 1}, {"health", 1}, {"damage", 1}, {"floating", 0.9}, {"defense", 2}, {"barDiffX", 0.6},
    {"barDiffY", -68.8},
};
constexpr StatRecord::Entry R_flyingLv3[] = {
    {"cashToGive", 1}, {"health", 1}, {"damage", 1}, {"floating", 0.9}, {"defense", 3}, {"barDiffX", 0.6},
    {"barDiffY", -68.8},
};
constexpr StatRecord::Entry R_flyingLv4[] = {
    {"cashToGive", 1}, {"health", 1}, {"damage", 1}, {"floating", 0.9}, {"defense", 4}, {"barDiffX", 0.6},
    {"barDiffY", -69.8},
};
constexpr StatRecord::Entry R_flyingLv5[] = {
    {"cashToGive", 1}, {"health", 1}, {"damage", 1}, {"floating", 0.9}, {"defense", 5}, {"barDiffX", 0.6},
    {"barDiffY", -77.8},
};
constexpr StatRecord::Entry R_flyingLv6[] = {
    {"cashToGive", 1}, {"health", 1}, {"damage", 1}, {"floating", 0.9}, {"defense", 6}, {"barDiffX", 0.6},
    {"barDiffY", -72.8},
};
// Again the defense of Lv5 with the offsets of Lv6, as in basicLvX.
constexpr StatRecord::Entry R_flyingLvX[] = {
    {"cashToGive", 1}, {"health", 1}, {"damage", 1}, {"floating", 0.9}, {"defense", 5}, {"barDiffX", 0.6},
    {"barDiffY", -72.8},
};

// Spike balls.
constexpr StatRecord::Entry R_spikeBallLv1[] = {
    {"cashToGive", 2}, {"health", 1}, {"maxTimeBeforeSpike", 55}, {"warningTime", 35}, {"defense", 1},
    {"damage", 1}, {"spikeInTime", 30}, {"sustain", 55}, {"barDiffX", 0.6}, {"barDiffY", -72.8},
};
// Here several values climb together: over the three levels defense goes 1, 3, 5, damage 1, 5, 13,
// spikeInTime 30, 40, 50 and sustain 55, 65, 75. Levels 2 and 3 are the only records in the whole
// table with a damage above 1.
constexpr StatRecord::Entry R_spikeBallLv2[] = {
    {"cashToGive", 2}, {"health", 1}, {"maxTimeBeforeSpike", 55}, {"warningTime", 35}, {"defense", 3},
    {"damage", 5}, {"spikeInTime", 40}, {"sustain", 65}, {"barDiffX", 1.6}, {"barDiffY", -72.8},
};
constexpr StatRecord::Entry R_spikeBallLv3[] = {
    {"cashToGive", 2}, {"health", 1}, {"maxTimeBeforeSpike", 55}, {"warningTime", 35}, {"defense", 5},
    {"damage", 13}, {"spikeInTime", 50}, {"sustain", 75}, {"barDiffX", 1.6}, {"barDiffY", -82.8},
};
// Sets no spikeInTime, so the class default applies, unlike in the three numbered levels. Its
// damage and sustain are those of Lv1, but its defense of 6 is the highest of the family.
constexpr StatRecord::Entry R_spikeBallLvX[] = {
    {"cashToGive", 2}, {"health", 1}, {"maxTimeBeforeSpike", 55}, {"warningTime", 35}, {"defense", 6},
    {"damage", 1}, {"sustain", 55}, {"barDiffX", 1.6}, {"barDiffY", -72.8},
};

// Flying spike balls.
constexpr StatRecord::Entry R_flyingSpikeLv1[] = {
    {"cashToGive", 3}, {"health", 1}, {"damage", 1}, {"maxTimeBeforeSpike", 90}, {"firstAdvance", 35},
    {"sustain", -1}, {"defense", 4}, {"warningTime", 35}, {"myWiggle", 50}, {"barDiffX", 0.6},
    {"barDiffY", -70.85},
};
// Sets no warningTime, so from this level on the class default applies where Lv1 fixes 35. The
// wiggle grows by 50 a level: 50, 100, 150.
constexpr StatRecord::Entry R_flyingSpikeLv2[] = {
    {"cashToGive", 3}, {"health", 1}, {"damage", 1}, {"maxTimeBeforeSpike", 90}, {"firstAdvance", 35},
    {"sustain", -1}, {"defense", 6}, {"myWiggle", 100}, {"barDiffX", 1.6}, {"barDiffY", -77.35},
};
constexpr StatRecord::Entry R_flyingSpikeLv3[] = {
    {"cashToGive", 3}, {"health", 1}, {"damage", 1}, {"maxTimeBeforeSpike", 90}, {"firstAdvance", 35},
    {"sustain", -1}, {"defense", 8}, {"myWiggle", 150}, {"barDiffX", 0.6}, {"barDiffY", -75.35},
};
// Equal to Lv3 but for barDiffY, which is that of Lv1.
constexpr StatRecord::Entry R_flyingSpikeLvX[] = {
    {"cashToGive", 3}, {"health", 1}, {"damage", 1}, {"maxTimeBeforeSpike", 90}, {"firstAdvance", 35},
    {"sustain", -1}, {"defense", 8}, {"myWiggle", 150}, {"barDiffX", 0.6}, {"barDiffY", -70.85},
};

// Shooters.
constexpr StatRecord::Entry R_shooterLv1_0[] = {
    {"cashToGive", 2}, {"health", 1}, {"damage", 1}, {"projectileSpeed", 4}, {"maxTimeBeforeShooting", 105},
    {"firstAdvance", 60}, {"warningTime", 35}, {"repeat", -1}, {"sustain", -1},
    {"sustainLateralMove", "linear"}, {"defense", 3}, {"assetToShoot", "Shuriken"},
    {"sustainLateralMoveSpeed", 4}, {"barDiffX", 0.6}, {"barDiffY", -69.8},
};
// The _0 and _1 variants are separate kinds with their own names. This one differs from Lv1_0 in a
// lateral speed of 5 instead of 4, and in barDiffY.
constexpr StatRecord::Entry R_shooterLv1_1[] = {
    {"cashToGive", 2}, {"health", 1}, {"damage", 1}, {"projectileSpeed", 4}, {"maxTimeBeforeShooting", 105},
    {"firstAdvance", 60}, {"warningTime", 35}, {"repeat", -1}, {"sustain", -1},
    {"sustainLateralMove", "linear"}, {"defense", 3}, {"assetToShoot", "Shuriken"},
    {"sustainLateralMoveSpeed", 5}, {"barDiffX", 0.6}, {"barDiffY", -74.3},
};
// The shot asset changes with the level (Shuriken, Shuriken2, Shuriken3) while the projectile
// speed stays at 4. An entry can hold text as well as a number, as assetToShoot and
// sustainLateralMove show.
constexpr StatRecord::Entry R_shooterLv2_0[] = {
    {"cashToGive", 2}, {"health", 1}, {"damage", 1}, {"projectileSpeed", 4}, {"maxTimeBeforeShooting", 105},
    {"firstAdvance", 60}, {"warningTime", 35}, {"repeat", -1}, {"sustain", -1},
    {"sustainLateralMove", "linear"}, {"defense", 4}, {"assetToShoot", "Shuriken2"},
    {"sustainLateralMoveSpeed", 5}, {"barDiffX", 0.6}, {"barDiffY", -79.8},
};
// Differs from Lv2_0 in barDiffY alone, so a balance change to one of the pair normally belongs in
// both.
constexpr StatRecord::Entry R_shooterLv2_1[] = {
    {"cashToGive", 2}, {"health", 1}, {"damage", 1}, {"projectileSpeed", 4}, {"maxTimeBeforeShooting", 105},
    {"firstAdvance", 60}, {"warningTime", 35}, {"repeat", -1}, {"sustain", -1},
    {"sustainLateralMove", "linear"}, {"defense", 4}, {"assetToShoot", "Shuriken2"},
    {"sustainLateralMoveSpeed", 5}, {"barDiffX", 0.6}, {"barDiffY", -63.05},
};
constexpr StatRecord::Entry R_shooterLv3[] = {
    {"cashToGive", 2}, {"health", 1}, {"damage", 1}, {"projectileSpeed", 4}, {"maxTimeBeforeShooting", 105},
    {"firstAdvance", 60}, {"warningTime", 35}, {"repeat", -1}, {"sustain", -1},
    {"sustainLateralMove", "linear"}, {"defense", 6}, {"assetToShoot", "Shuriken3"},
    {"sustainLateralMoveSpeed", 5}, {"barDiffX", 10.6}, {"barDiffY", -70.8},
};
// Lv3 with one more point of defense and a different barDiffY.
constexpr StatRecord::Entry R_shooterLvX[] = {
    {"cashToGive", 2}, {"health", 1}, {"damage", 1}, {"projectileSpeed", 4}, {"maxTimeBeforeShooting", 105},
    {"firstAdvance", 60}, {"warningTime", 35}, {"repeat", -1}, {"sustain", -1},
    {"sustainLateralMove", "linear"}, {"defense", 7}, {"assetToShoot", "Shuriken3"},
    {"sustainLateralMoveSpeed", 5}, {"barDiffX", 10.6}, {"barDiffY", -90.8},
};

// Side shooters.
constexpr StatRecord::Entry R_sideShooterLv1[] = {
    {"cashToGive", 3}, {"health", 1}, {"damage", 1}, {"assetToShoot", "ShurikenBig"},
    {"projectileSpeed", 1.75}, {"maxTimeBeforeShooting", 75}, {"warningTime", 35}, {"repeat", -1},
    {"burstTime", 22}, {"sustain", -1}, {"barDiffX", 0.6}, {"defense", 4}, {"burstNumber", 2},
    {"firstAdvance", 25}, {"barDiffY", -112.8},
};
// The burst grows by one shot a level, 2, 3, 4, and defense by two, 4, 6, 8. The first advance
// rises from 25 to 30 here and then stays.
constexpr StatRecord::Entry R_sideShooterLv2[] = {
    {"cashToGive", 3}, {"health", 1}, {"damage", 1}, {"assetToShoot", "ShurikenBig"},
    {"projectileSpeed", 1.75}, {"maxTimeBeforeShooting", 75}, {"warningTime", 35}, {"repeat", -1},
    {"burstTime", 22}, {"sustain", -1}, {"barDiffX", 0.6}, {"defense", 6}, {"burstNumber", 3},
    {"firstAdvance", 30}, {"barDiffY", -121.8},
};
constexpr StatRecord::Entry R_sideShooterLv3[] = {
    {"cashToGive", 3}, {"health", 1}, {"damage", 1}, {"assetToShoot", "ShurikenBig"},
    {"projectileSpeed", 1.75}, {"maxTimeBeforeShooting", 75}, {"warningTime", 35}, {"repeat", -1},
    {"burstTime", 22}, {"sustain", -1}, {"barDiffX", 0.6}, {"defense", 8}, {"burstNumber", 4},
    {"firstAdvance", 30}, {"barDiffY", -112.8},
};
// Fires the burst of 4 of Lv3 but has a defense of 7, one less than Lv3.
constexpr StatRecord::Entry R_sideShooterLvX[] = {
    {"cashToGive", 3}, {"health", 1}, {"damage", 1}, {"assetToShoot", "ShurikenBig"},
    {"projectileSpeed", 1.75}, {"maxTimeBeforeShooting", 75}, {"warningTime", 35}, {"repeat", -1},
    {"burstTime", 22}, {"sustain", -1}, {"barDiffX", 0.6}, {"defense", 7}, {"burstNumber", 4},
    {"firstAdvance", 30}, {"barDiffY", -82.8},
};

// Follow shooters.
constexpr StatRecord::Entry R_followShooterLv1[] = {
    {"cashToGive", 5}, {"health", 1}, {"damage", 1}, {"assetToShoot", "FollowShotProj"},
    {"projectileSpeed", 4.5}, {"maxTimeBeforeShooting", 120}, {"firstAdvance", 45}, {"warningTime", 35},
    {"repeat", -1}, {"defense", 5}, {"burstNumber", 2}, {"barDiffX", 30.6}, {"barDiffY", -10.8},
};
// Adds two defense and one shot per burst to Lv1. Neither sustain nor burstTime is set in this
// family, so both keep the class default, whereas the side shooters fix them.
constexpr StatRecord::Entry R_followShooterLv2[] = {
    {"cashToGive", 5}, {"health", 1}, {"damage", 1}, {"assetToShoot", "FollowShotProj"},
    {"projectileSpeed", 4.5}, {"maxTimeBeforeShooting", 120}, {"firstAdvance", 45}, {"warningTime", 35},
    {"repeat", -1}, {"defense", 7}, {"burstNumber", 3}, {"barDiffX", 0.6}, {"barDiffY", -130.8},
};
// Lv2 with other barDiff offsets; the combat values are the same.
constexpr StatRecord::Entry R_followShooterLvX[] = {
    {"cashToGive", 5}, {"health", 1}, {"damage", 1}, {"assetToShoot", "FollowShotProj"},
    {"projectileSpeed", 4.5}, {"maxTimeBeforeShooting", 120}, {"firstAdvance", 45}, {"warningTime", 35},
    {"repeat", -1}, {"defense", 7}, {"burstNumber", 3}, {"barDiffX", -5.6}, {"barDiffY", -80.8},
};

// Wizards.
constexpr StatRecord::Entry R_wizardLv1[] = {
    {"cashToGive", 5}, {"health", 1}, {"damage", 1}, {"projectileSpeed", 3}, {"barDiffX", 20.6},
    {"warningTime", 35}, {"sustain", -1}, {"defense", 7}, {"numProjectiles", 5},
    {"assetToShoot", "SkullBalls"}, {"barDiffY", -60.8},
};
// Rises by two defense and one projectile and switches to the second skull asset. The family sets
// no maxTimeBeforeShooting, so its rhythm is not controlled from this table.
constexpr StatRecord::Entry R_wizardLv2[] = {
    {"cashToGive", 5}, {"health", 1}, {"damage", 1}, {"projectileSpeed", 3}, {"barDiffX", 20.6},
    {"warningTime", 35}, {"sustain", -1}, {"defense", 9}, {"numProjectiles", 6},
    {"assetToShoot", "SkullBalls2"}, {"barDiffY", -64.85},
};
// Lv2 with a defense of 8 instead of 9.
constexpr StatRecord::Entry R_wizardLvX[] = {
    {"cashToGive", 5}, {"health", 1}, {"damage", 1}, {"projectileSpeed", 3}, {"barDiffX", 20.6},
    {"warningTime", 35}, {"sustain", -1}, {"defense", 8}, {"numProjectiles", 6},
    {"assetToShoot", "SkullBalls2"}, {"barDiffY", -64.85},
};

// Dashers.
constexpr StatRecord::Entry R_dasherLv1[] = {
    {"cashToGive", 4}, {"health", 1}, {"damage", 1}, {"maxTimeBeforeShooting", 180}, {"firstAdvance", 135},
    {"warningTime", 35}, {"floating", 0.9}, {"barDiffX", 0.6}, {"defense", 6}, {"barDiffY", -74.35},
};
constexpr StatRecord::Entry R_dasherLv2[] = {
    {"cashToGive", 4}, {"health", 1}, {"damage", 1}, {"maxTimeBeforeShooting", 180}, {"firstAdvance", 135},
    {"warningTime", 35}, {"floating", 0.9}, {"barDiffX", 0.6}, {"defense", 8}, {"barDiffY", -64.85},
};
// Entry for entry the same as Lv2. It still needs its own record because lookup is by exact name,
// and a change to Lv2 does not carry over to it.
constexpr StatRecord::Entry R_dasherLvX[] = {
    {"cashToGive", 4}, {"health", 1}, {"damage", 1}, {"maxTimeBeforeShooting", 180}, {"firstAdvance", 135},
    {"warningTime", 35}, {"floating", 0.9}, {"barDiffX", 0.6}, {"defense", 8}, {"barDiffY", -64.85},
};

// Bosses.
constexpr StatRecord::Entry R_Boss9[] = {
    {"damage", 1}, {"cashToGive", 1}, {"health", 10}, {"defense", 1}, {"sustain", 15}, {"barDiffX", 3.65},
    {"barDiffY", -82.3},
};
// Each boss has at least 10 health where the ordinary monsters have 1. This one floats and sets a
// sustain of 50, while Boss9 has no floating entry and keeps the class default for it.
constexpr StatRecord::Entry R_Boss3[] = {
    {"damage", 1}, {"cashToGive", 1}, {"health", 10}, {"defense", 1}, {"floating", 0.9}, {"sustain", 50},
    {"barDiffX", -10.1}, {"barDiffY", -105.3},
};
// Takes the spike timing, warning and wiggle of flyingSpikeLv1, with a defense of 3 instead of 4
// and a spikeInTime of its own.
constexpr StatRecord::Entry R_BossCiTou[] = {
    {"damage", 1}, {"cashToGive", 3}, {"health", 10}, {"defense", 3}, {"maxTimeBeforeSpike", 90},
    {"firstAdvance", 35}, {"warningTime", 35}, {"spikeInTime", 30}, {"sustain", 50}, {"myWiggle", 50},
    {"barDiffX", 0.6}, {"barDiffY", -80.85},
};
// The values of the Lv2 shooters with 10 health and other offsets. Boss5 below has the same combat
// values, so the two stay equal only if they are edited together.
constexpr StatRecord::Entry R_Boss6[] = {
    {"damage", 1}, {"cashToGive", 2}, {"health", 10}, {"defense", 4}, {"assetToShoot", "Shuriken2"},
    {"projectileSpeed", 4}, {"maxTimeBeforeShooting", 105}, {"firstAdvance", 60}, {"warningTime", 35},
    {"repeat", -1}, {"sustain", -1}, {"sustainLateralMove", "linear"}, {"sustainLateralMoveSpeed", 5},
    {"barDiffX", 10.6}, {"barDiffY", -95.8},
};
// Built like sideShooterLv1, but with a burst of 4 instead of 2 and no sustain entry, so the class
// default holds there.
constexpr StatRecord::Entry R_Boss7[] = {
    {"damage", 1}, {"cashToGive", 3}, {"health", 10}, {"defense", 4}, {"assetToShoot", "ShurikenBig"},
    {"projectileSpeed", 1.75}, {"burstNumber", 4}, {"maxTimeBeforeShooting", 75}, {"firstAdvance", 25},
    {"warningTime", 35}, {"repeat", -1}, {"burstTime", 22}, {"barDiffX", 0.6}, {"barDiffY", -112.8},
};
// The timing and floating of the dashers with a defense of only 1, far below the 6 of dasherLv1.
constexpr StatRecord::Entry R_Boss2[] = {
    {"damage", 1}, {"cashToGive", 4}, {"health", 10}, {"defense", 1}, {"maxTimeBeforeShooting", 180},
    {"firstAdvance", 135}, {"warningTime", 35}, {"floating", 0.9}, {"barDiffX", -10.6}, {"barDiffY", -120.35},
};
// followShooterLv1 with 10 health and other offsets.
constexpr StatRecord::Entry R_Boss4[] = {
    {"damage", 1}, {"cashToGive", 5}, {"health", 10}, {"defense", 5}, {"assetToShoot", "FollowShotProj"},
    {"projectileSpeed", 4.5}, {"burstNumber", 2}, {"maxTimeBeforeShooting", 120}, {"firstAdvance", 45},
    {"warningTime", 35}, {"repeat", -1}, {"barDiffX", 0.6}, {"barDiffY", -110.8},
};
// The values of wizardLvX with 10 health and other offsets.
constexpr StatRecord::Entry R_Boss8[] = {
    {"damage", 1}, {"cashToGive", 5}, {"health", 10}, {"defense", 8}, {"projectileSpeed", 3},
    {"numProjectiles", 6}, {"assetToShoot", "SkullBalls2"}, {"warningTime", 35}, {"sustain", -1},
    {"barDiffX", 0.6}, {"barDiffY", -104.85},
};
constexpr StatRecord::Entry R_Boss5[] = {
    {"damage", 1}, {"cashToGive", 2}, {"health", 10}, {"defense", 4}, {"assetToShoot", "Shuriken2"},
    {"projectileSpeed", 4}, {"maxTimeBeforeShooting", 105}, {"firstAdvance", 60}, {"warningTime", 35},
    {"repeat", -1}, {"sustain", -1}, {"sustainLateralMove", "linear"}, {"sustainLateralMoveSpeed", 5},
    {"barDiffX", 0.6}, {"barDiffY", -108.05},
};
// Has 100 health, ten times that of the other bosses. It keeps the timing and projectile speed of
// the follow shooters but throws plain Shuriken in bursts of 6, the largest burst in the table.
constexpr StatRecord::Entry R_Boss10[] = {
    {"damage", 1}, {"cashToGive", 5}, {"health", 100}, {"defense", 5}, {"projectileSpeed", 4.5},
    {"maxTimeBeforeShooting", 120}, {"firstAdvance", 45}, {"warningTime", 35}, {"repeat", -1},
    {"burstNumber", 6}, {"assetToShoot", "Shuriken"}, {"barDiffX", 0.6}, {"barDiffY", -160.8},
};

// Pickups.
constexpr StatRecord::Entry R_goldBagClip[] = {
    {"cashToGive", 0}, {"health", 1}, {"defense", 1}, {"damage", 0}, {"floating", 0.9}, {"sustain", 45},
};
// The pickups share every value except sustain, which is 45 for the gold bag, 60 here, 120 for the
// potion and the horn, and -1 for the bomb. Their damage and cashToGive are set to 0 outright,
// since a key left out would bring in the class default instead.
constexpr StatRecord::Entry R_LifeUp[] = {
    {"cashToGive", 0}, {"health", 1}, {"defense", 1}, {"damage", 0}, {"floating", 0.9}, {"sustain", 60},
};
constexpr StatRecord::Entry R_potionClip[] = {
    {"cashToGive", 0}, {"health", 1}, {"defense", 1}, {"damage", 0}, {"floating", 0.9}, {"sustain", 120},
};
constexpr StatRecord::Entry R_frenchHornClip[] = {
    {"cashToGive", 0}, {"health", 1}, {"defense", 1}, {"damage", 0}, {"floating", 0.9}, {"sustain", 120},
};
// The drop rows name this kind "objects.bomb"; recordForClass cuts that to "bomb", which must
// match the name in RECORDS letter for letter.
constexpr StatRecord::Entry R_bomb[] = {
    {"cashToGive", 0}, {"health", 1}, {"defense", 1}, {"damage", 0}, {"floating", 0.9}, {"sustain", -1},
};

// Treasure monster.
constexpr StatRecord::Entry R_goodies_filled[] = {
    {"cashToGive", 5}, {"health", 1}, {"defense", 1}, {"damage", 1}, {"floating", 0},
};

// A record can be found only if it has a row here; an array without one is never reached. Rows may
// stand in any order because record() sorts its own index, but names must be unique: with two
// equal names the sort gives no promise which comes first, and the search returns just one of
// them.
constexpr StatRecord RECORDS[] = {
    {"basicLv1", R_basicLv1},
    {"basicLv2", R_basicLv2},
    {"basicLv3", R_basicLv3},
    {"basicLv4", R_basicLv4},
    {"basicLv5", R_basicLv5},
    {"basicLv6", R_basicLv6},
    {"basicLvX", R_basicLvX},
    {"flyingLv1", R_flyingLv1},
    {"flyingLv2", R_flyingLv2},
    {"flyingLv3", R_flyingLv3},
    {"flyingLv4", R_flyingLv4},
    {"flyingLv5", R_flyingLv5},
    {"flyingLv6", R_flyingLv6},
    {"flyingLvX", R_flyingLvX},
    {"spikeBallLv1", R_spikeBallLv1},
    {"spikeBallLv2", R_spikeBallLv2},
    {"spikeBallLv3", R_spikeBallLv3},
    {"spikeBallLvX", R_spikeBallLvX},
    {"flyingSpikeLv1", R_flyingSpikeLv1},
    {"flyingSpikeLv2", R_flyingSpikeLv2},
    {"flyingSpikeLv3", R_flyingSpikeLv3},
    {"flyingSpikeLvX", R_flyingSpikeLvX},
    {"shooterLv1_0", R_shooterLv1_0},
    {"shooterLv1_1", R_shooterLv1_1},
    {"shooterLv2_0", R_shooterLv2_0},
    {"shooterLv2_1", R_shooterLv2_1},
    {"shooterLv3", R_shooterLv3},
    {"shooterLvX", R_shooterLvX},
    {"sideShooterLv1", R_sideShooterLv1},
    {"sideShooterLv2", R_sideShooterLv2},
    {"sideShooterLv3", R_sideShooterLv3},
    {"sideShooterLvX", R_sideShooterLvX},
    {"followShooterLv1", R_followShooterLv1},
    {"followShooterLv2", R_followShooterLv2},
    {"followShooterLvX", R_followShooterLvX},
    {"wizardLv1", R_wizardLv1},
    {"wizardLv2", R_wizardLv2},
    {"wizardLvX", R_wizardLvX},
    {"dasherLv1", R_dasherLv1},
    {"dasherLv2", R_dasherLv2},
    {"dasherLvX", R_dasherLvX},
    {"Boss9", R_Boss9},
    {"Boss3", R_Boss3},
    {"BossCiTou", R_BossCiTou},
    {"Boss6", R_Boss6},
    {"Boss7", R_Boss7},
    {"Boss2", R_Boss2},
    {"Boss4", R_Boss4},
    {"Boss8", R_Boss8},
    {"Boss5", R_Boss5},
    {"Boss10", R_Boss10},
    {"goldBagClip", R_goldBagClip},
    {"LifeUp", R_LifeUp},
    {"potionClip", R_potionClip},
    {"frenchHornClip", R_frenchHornClip},
    {"bomb", R_bomb},
    {"goodies_filled", R_goodies_filled},
};

}  // namespace

// constinit makes the build fail if a line ever needs run-time initialisation. That lets the
// static initialisers of other source files read these lines without depending on the order in
// which files are initialised.
constinit const StatsLine<StatsTable::Entry> StatsTable::damage{"damage", DAMAGE};
constinit const StatsLine<StatsTable::Entry> StatsTable::armor{"armor", ARMOR};
constinit const StatsLine<StatsTable::Entry> StatsTable::launch{"launch", LAUNCH};
constinit const StatsLine<StatsTable::Entry> StatsTable::speed{"speed", SPEED};
constinit const StatsLine<StatsTable::Entry> StatsTable::glyph{"glyph", GLYPH};
constinit const StatsLine<StatsTable::Entry> StatsTable::shield{"shield", SHIELD};
constinit const StatsLine<StatsTable::Entry> StatsTable::luck{"luck", LUCK};
constinit const StatsLine<StatsTable::Entry> StatsTable::oil{"oil", OIL};
constinit const StatsLine<StatsTable::Entry> StatsTable::potion{"potion", POTION};
constinit const StatsLine<StatsTable::Entry> StatsTable::cor{"cor", COR};
// The in-run lines have the same type as the upgrade lines, so passing DAMAGE where DAMAGE2
// belongs would still compile. Check the name, the member and the array together when adding or
// moving one.
constinit const StatsLine<StatsTable::Entry> StatsTable::luck2{"luck2", LUCK2};
constinit const StatsLine<StatsTable::Entry> StatsTable::damage2{"damage2", DAMAGE2};
constinit const StatsLine<StatsTable::Entry> StatsTable::speed2{"speed2", SPEED2};
constinit const StatsLine<StatsTable::Entry> StatsTable::glyph2{"glyph2", GLYPH2};
constinit const StatsLine<StatsTable::Entry> StatsTable::armor2{"armor2", ARMOR2};
constinit const StatsLine<StatsTable::Entry> StatsTable::shield2{"shield2", SHIELD2};
constinit const StatsLine<StatsTable::Entry> StatsTable::launch2{"launch2", LAUNCH2};
constinit const StatsLine<StatsTable::Entry> StatsTable::oil2{"oil2", OIL2};
// Each level keeps 0.8 of the share before it: 0.25, 0.2, 0.16 and so on. A fall at speed 100 thus
// costs 25 at level 0 and 16 at level 2. Only the share is of use here, the price being filler.
constinit const StatsLine<StatsTable::Entry> StatsTable::oldShield{"oldShield", OLD_SHIELD};

// From here on the elements are plain numbers or whole rows instead of val and price pairs, so a
// reader uses the element itself.
constinit const StatsLine<double> StatsTable::goldLuckBonus{"goldLuckBonus", GOLD_LUCK_BONUS};
constinit const StatsLine<int> StatsTable::powerTimes{"powerTimes", POWER_TIMES};
constinit const StatsLine<int> StatsTable::goodiesSpawn{"goodiesSpawn", GOODIES_SPAWN};
constinit const StatsLine<int> StatsTable::potionSpawn{"potionSpawn", POTION_SPAWN};
constinit const StatsLine<int> StatsTable::hornSpawn{"hornSpawn", HORN_SPAWN};
// Indexed by row, not by floor number; go through bonusForFloor, which does the shift.
constinit const StatsLine<StatsTable::DropRow> StatsTable::bonus{"bonus", BONUS};

// Floor 1 takes row 0 and floor 10 takes row 9, the last. Floor 11 asks for row 10 and floor 0 for
// row -1, and both give null, so the caller has to test the result. A read held to the nearest
// entry would instead hand floor 11 the drops of floor 10.
const StatsTable::DropRow* StatsTable::bonusForFloor(int floor) { return bonus.find(floor - 1); }

// The span views the static table itself, so it stays valid for the whole run. It lists records in
// table order, not in the name order that record() uses.
std::span<const StatRecord> StatsTable::records() { return RECORDS; }

// Does a binary search over a name-sorted list of pointers, leaving RECORDS itself untouched. The
// match is exact and case-sensitive: "lifeUp" does not find "LifeUp".
const StatRecord* StatsTable::record(std::string_view kindName) {
    // Built once, on the first call, and kept until the program ends. Storing pointers is enough
    // because the records have static storage and never move.
    static const std::vector<const StatRecord*> byName = [] {
        std::vector<const StatRecord*> sorted;
        // The loop variable must be a reference. With a copy, each stored pointer would aim at a
        // loop local that is gone by the next pass.
        for (const StatRecord& r : RECORDS) sorted.push_back(&r);
        // Names compare by character code, so capitals come before small letters and digits are
        // not read as numbers: "Boss10" sorts before "Boss2", and "LifeUp" before "basicLv1".
        std::sort(sorted.begin(), sorted.end(),
                  [](const StatRecord* a, const StatRecord* b) { return a->name() < b->name(); });
        return sorted;
    }();
    // Finds the first name that is not less than the wanted one. This comparison has to follow the
    // same order as the sort above, or the search may miss names that exist. With 57 records it
    // takes about six comparisons.
    const auto it = std::lower_bound(byName.begin(), byName.end(), kindName,
                                     [](const StatRecord* r, std::string_view name) { return r->name() < name; });
    // A lower bound is only the place where the name would stand, so it must be checked.
    // "basicLv7" lands on "basicLvX", which the name test rejects; a name greater than all others
    // lands on end(), which must be ruled out first because it cannot be dereferenced.
    if (it == byName.end() || (*it)->name() != kindName) return nullptr;
    return *it;
}

// Returns a view into the caller's text, not a copy, so the result must not outlive the string it
// was cut from.
std::string_view StatsTable::kindName(std::string_view className) {
    // The argument is a set of characters, not a sequence, so either one ends the qualifier. In
    // "objects::goldBagClip" the last match is the second colon, at index 8, and the name starts
    // at 9; in "enemy.basicLv1" the dot is at 5 and the name starts at 6.
    const std::size_t cut = className.find_last_of(".:");
    // A name without a qualifier comes back whole, so names that are already cut can be passed
    // again. If the text ends in a separator, cut + 1 equals its length, which substr allows, and
    // the result is empty.
    return cut == std::string_view::npos ? className : className.substr(cut + 1);
}

// A null result means the same as in record(): the kind has no record. The temporary view is used
// up within the call, so the caller's string need only live that long.
const StatRecord* StatsTable::recordForClass(std::string_view className) { return record(kindName(className)); }

}  // namespace varnholt
