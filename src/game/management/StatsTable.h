#pragma once

#include <array>
#include <span>
#include <string_view>

#include "game/management/StatRecord.h"
#include "game/management/StatsLine.h"

namespace varnholt {

// The balance data of the game: fixed numbers, constant-initialised, never written.
//
// - Upgrade lines, indexed by the upgrade level kept in GameStats under the same name: each
//   entry the `price` of reaching that level from the one below (entry 0 is free and never
//   sold) and the `val` that the run reads at that level (lives for `armor`, base launch
//   speed for `launch`, the start of the gold-bag draw for `shield`, the speed drag per frame
//   for `oil`). The `val` of `damage`, `speed`, `glyph`, `luck` and `potion` has no reader and
//   mirrors the matching in-run value; `cor` (the horn, never bought) holds its level.
// - In-run lines, the knight's values by level (potion bonus included): `luck2`, `damage2`,
//   `speed2`, `glyph2`; `armor2`, `shield2`, `launch2` and `oil2` mirror their upgrade lines
//   and have no reader. Every in-run price is 666 and unread.
// - `oldShield` (share of speed a fall costs, by rocket level), `goldLuckBonus` (added to the
//   gold-drop roll, by luck level), `powerTimes` (frames of a potion power, by potion level).
// - The bonus periods `goodiesSpawn`, `potionSpawn`, `hornSpawn` in frames; only the first
//   element of each is read.
// - `bonus`, the drop rows of the boss floors (see bonusForFloor).
// - The stat records of every monster, boss and pickup kind that the game spawns, by kind name.
//
// Reading a line past its ends is held to the nearest entry (StatsLine). Game thread only.
class StatsTable {
public:
    struct Entry {
        double val = 0;
        int price = 0;
    };
    // A pickup queued to drop: its asset class ("objects.goldBagClip") and its level.
    struct Drop {
        std::string_view spawnClassName;
        int level = 0;
    };
    using DropRow = std::array<Drop, 4>;

    static const StatsLine<Entry> damage;
    static const StatsLine<Entry> armor;
    static const StatsLine<Entry> launch;
    static const StatsLine<Entry> speed;
    static const StatsLine<Entry> glyph;
    static const StatsLine<Entry> shield;
    static const StatsLine<Entry> luck;
    static const StatsLine<Entry> oil;
    static const StatsLine<Entry> potion;
    static const StatsLine<Entry> cor;

    static const StatsLine<Entry> luck2;
    static const StatsLine<Entry> damage2;
    static const StatsLine<Entry> speed2;
    static const StatsLine<Entry> glyph2;
    static const StatsLine<Entry> armor2;
    static const StatsLine<Entry> shield2;
    static const StatsLine<Entry> launch2;
    static const StatsLine<Entry> oil2;

    static const StatsLine<Entry> oldShield;
    static const StatsLine<double> goldLuckBonus;
    static const StatsLine<int> powerTimes;

    static const StatsLine<int> goodiesSpawn;
    static const StatsLine<int> potionSpawn;
    static const StatsLine<int> hornSpawn;

    static const StatsLine<DropRow> bonus;

    // The drop row a boss wave of floor 1 to 11 queues: floor n takes row n - 1, so that every
    // row serves a floor and the rows rise with the floors; floor 11 (the last boss, whose
    // death ends the story) and any other number find none.
    static const DropRow* bonusForFloor(int floor);

    // The record of a kind by its exact name ("basicLv1", "LifeUp", "Boss10"), or null for a
    // kind without one, which then keeps every class default. Logarithmic in the number of
    // records; allocates nothing after the first call.
    static const StatRecord* record(std::string_view kindName);
    // The same, given the asset class name or qualified class name ("enemy.basicLv1",
    // "objects::goldBagClip"): the kind name is the part after the last '.' or ':'.
    static const StatRecord* recordForClass(std::string_view className);
    static std::string_view kindName(std::string_view className);
    static std::span<const StatRecord> records();
};

}  // namespace varnholt
