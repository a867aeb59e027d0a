/*
 * Writes out the story tower as data and assembles it into the lists a run reads. Two tables hold
 * the content: waveEntries describes waves as differences from a shared template, and
 * fillerEntries lists finished rows. waveList and fillerList pair those entries by position with
 * spawnSpanArray, so the two lists climb the tower in step. setTimeline stores the results and
 * adds up the same spans, floor by floor, into the door markers and the total height. The order of
 * the entries is therefore part of the data.
 */
#include "game/gameplay/levels/Level1.h"

#include <numeric>
#include <string>
#include <vector>

#include "game/gameplay/levels/SpawnRows.h"
#include "game/gameplay/levels/WaveTemplate.h"

namespace varnholt {

// Checked at compile time, so a span made longer must be paid for by another. setTimeline adds up
// the same array, which is why its totalTime comes to 25000.
static_assert(std::accumulate(Level1::spawnSpanArray.begin(), Level1::spawnSpanArray.end(), 0) == 25000,
              "the spans make up the tower");
// setTimeline walks spawnSpanArray with one running index, FLOOR_SPANS deciding how many steps
// each floor takes. Equal totals keep that index inside the array and bring it exactly to the end.
static_assert(std::accumulate(Level1::FLOOR_SPANS.begin(), Level1::FLOOR_SPANS.end(), 0) ==
                  static_cast<int>(Level1::spawnSpanArray.size()),
              "every span belongs to one floor");

namespace {

// The wave list's rows in the template's letters.
namespace wave {

using Kinds = std::vector<SpawnRows::KindCount>;
using Row = WaveTemplate::Row;
using Change = WaveTemplate::Change;

// The template's letters as rows; `of` gives kinds other than the entry's.
Row G(std::string delay) { return {'G', std::move(delay), std::nullopt, ""}; }
// The kinds given here stand in for the entry's own in this one row. On floor 1, plus({3, 4, 5},
// G("15-45", {{"basicLv2"}})) brings basicLv2 into an entry whose ground kind is otherwise
// basicLv1.
Row G(std::string delay, Kinds of) { return {'G', std::move(delay), std::move(of), ""}; }
// Keeps the entry's ground kinds and sets the angle alone. The two extra rows in the first bulk of
// floor 1 use it.
Row Gat(std::string delay, std::string angle) { return {'G', std::move(delay), std::nullopt, std::move(angle)}; }
Row F(std::string delay) { return {'F', std::move(delay), std::nullopt, ""}; }
// The kinds need not be flyers: one row of floor 2 lists basicLv2 beside flyingLv1.
Row F(std::string delay, Kinds of) { return {'F', std::move(delay), std::move(of), ""}; }
Row L(std::string delay) { return {'L', std::move(delay), std::nullopt, ""}; }
// The L rows of floors 4 to 6 pass FLYERS_1_2 here, which holds them to the two lowest flyers
// while the entry's own flyers climb, up to flyingLv3 on floor 6.
Row L(std::string delay, Kinds of) { return {'L', std::move(delay), std::move(of), ""}; }

// A row added after the slots of the bulks listed, and a slot of the bulks listed rewritten.
Change plus(std::vector<int> bulks, Row row) { return {std::move(bulks), 0, std::move(row)}; }
// Slots count from 1, because plus uses 0 to mark an added row. Bulks count from 0, so slot({1},
// 1, ...) rewrites the first slot of the second bulk.
Change slot(std::vector<int> bulks, int slot, Row row) { return {std::move(bulks), slot, std::move(row)}; }

// Delay ranges in frames, one for each of the template's three slots. The ranges overlap, so a
// later slot can come before an earlier one: 20 drawn from "15-45" beats 25 drawn from "0-30".
// Entries use this set up to the first of floor 5.
const std::array<std::string, 3> LOW_SLOTS = {"0-30", "15-45", "30-60"};
// Used from the second entry of floor 5 to the first of floor 11, and again for the entry past the
// top. The last slot can now wait 75 frames instead of 60.
const std::array<std::string, 3> MID_SLOTS = {"0-45", "30-60", "45-75"};
// Used by the last three entries of floor 11, where the last slot waits 60 to 120 frames.
const std::array<std::string, 3> HIGH_SLOTS = {"0-60", "30-90", "60-120"};

// The extra left flyer that floors 3 to 6 mix into their waves.
const Kinds FLYERS_1_2 = {{"flyingLv1"}, {"flyingLv2"}};

// Entries 1 to 29 of the wave list, bottom to top: slot delays, ground kinds, flyer kinds and
// the bulks that differ from the template.
std::vector<WaveTemplate::Entry> waveEntries() {
    // The number after a kind is its count, and the counts hand over gradually from one level of
    // monster to the next: on floor 6, basicLv3 to basicLv4 goes 3 to 1, 2 to 1, then 1 to 1. A
    // change applies to each bulk it lists, and repeating it adds another row. In the first entry
    // bulk 0 gains two heavyAngle rows, while bulks 3, 4 and 5 gain one basicLv2 row each. An
    // entry's place fixes its span, so inserting one shifts all those above it.
    return {
        // Floor 1.
        {LOW_SLOTS, {{"basicLv1"}}, {{"flyingLv1"}},
         {plus({0}, Gat("15-45", "heavyAngle")), plus({0}, Gat("15-45", "heavyAngle")),
          plus({3, 4, 5}, G("15-45", {{"basicLv2"}}))}},
        // Floor 2.
        {LOW_SLOTS, {{"basicLv1", 2}}, {{"flyingLv1"}},
         {plus({0}, G("15-45", {{"basicLv1"}})), plus({0}, G("15-45", {{"basicLv1"}})),
          slot({1}, 1, F("0-30", {{"basicLv2"}, {"flyingLv1"}})), plus({1}, G("30-60")), plus({2, 4}, G("30-60")),
          slot({3}, 1, G("0-30", {{"basicLv1", 2}, {"basicLv2"}})), plus({3}, F("30-60")),
          plus({5, 6}, L("30-60"))}},
        {LOW_SLOTS, {{"basicLv1"}, {"basicLv2"}}, {{"flyingLv1"}},
         {plus({0, 1, 2, 4}, G("30-60")), plus({3}, F("30-60")), plus({6}, L("30-60"))}},
        // Floor 3.
        {LOW_SLOTS, {{"basicLv1"}, {"basicLv2", 2}}, {{"flyingLv1", 2}, {"flyingLv2"}},
         {plus({1, 4}, G("30-60"))}},
        {LOW_SLOTS, {{"basicLv2"}}, {{"flyingLv1"}, {"flyingLv2"}}, {plus({0, 3, 5}, L("15-45"))}},
        // Floor 4.
        {LOW_SLOTS, {{"basicLv2", 3}, {"basicLv3"}}, {{"flyingLv1"}, {"flyingLv2", 2}},
         {plus({0, 2, 3}, L("15-45", FLYERS_1_2))}},
        {LOW_SLOTS, {{"basicLv2", 2}, {"basicLv3"}}, {{"flyingLv2"}},
         {slot({0}, 3, G("0-30")), plus({0}, L("15-45", FLYERS_1_2))}},
        // Floor 5.
        {LOW_SLOTS, {{"basicLv2"}, {"basicLv3"}}, {{"flyingLv2", 3}, {"flyingLv3"}},
         {plus({0, 3, 4}, L("15-45", FLYERS_1_2))}},
        {MID_SLOTS, {{"basicLv2"}, {"basicLv3", 2}}, {{"flyingLv2", 2}, {"flyingLv3"}},
         {plus({0, 2, 5}, L("15-45", FLYERS_1_2))}},
        {MID_SLOTS, {{"basicLv3"}}, {{"flyingLv2"}, {"flyingLv3"}}, {plus({0, 3, 4, 6}, L("15-45", FLYERS_1_2))}},
        // Floor 6.
        {MID_SLOTS, {{"basicLv3", 3}, {"basicLv4"}}, {{"flyingLv2"}, {"flyingLv3", 2}},
         {plus({2, 3, 5}, L("15-45", FLYERS_1_2))}},
        {MID_SLOTS, {{"basicLv3", 2}, {"basicLv4"}}, {{"flyingLv2"}, {"flyingLv3", 3}},
         {slot({0}, 2, G("45-75")), slot({1}, 3, G("45-60")), plus({1}, L("15-45", FLYERS_1_2)),
          plus({4}, L("15-45", FLYERS_1_2))}},
        {MID_SLOTS, {{"basicLv3"}, {"basicLv4"}}, {{"flyingLv3"}}, {plus({1, 4}, L("15-45", FLYERS_1_2))}},
        // Floor 7.
        {MID_SLOTS, {{"basicLv3"}, {"basicLv4", 2}}, {{"flyingLv3", 3}, {"flyingLv4"}}, {}},
        {MID_SLOTS, {{"basicLv3"}, {"basicLv4", 3}}, {{"flyingLv3", 2}, {"flyingLv4"}},
         {slot({0}, 1, G("0-45", {{"basicLv3"}, {"basicLv4", 2}})), plus({2, 4, 6}, G("45-75"))}},
        {MID_SLOTS, {{"basicLv4"}}, {{"flyingLv3"}, {"flyingLv4"}}, {plus({1, 4}, G("45-75")), plus({3}, F("45-75"))}},
        // Floor 8.
        {MID_SLOTS, {{"basicLv4", 3}, {"basicLv5"}}, {{"flyingLv3"}, {"flyingLv4", 2}},
         {plus({0, 2, 4, 6}, G("45-75"))}},
        {MID_SLOTS, {{"basicLv4", 2}, {"basicLv5"}}, {{"flyingLv3"}, {"flyingLv4", 3}}, {plus({2, 4, 6}, G("45-75"))}},
        {MID_SLOTS, {{"basicLv4"}, {"basicLv5"}}, {{"flyingLv4"}}, {plus({0, 3, 5}, G("45-75"))}},
        // Floor 9.
        {MID_SLOTS, {{"basicLv4"}, {"basicLv5", 2}}, {{"flyingLv4", 3}, {"flyingLv5"}},
         {plus({0, 2, 4, 5}, G("45-75"))}},
        {MID_SLOTS, {{"basicLv4"}, {"basicLv5", 3}}, {{"flyingLv4", 2}, {"flyingLv5"}},
         {plus({0, 2, 4, 6}, G("45-75"))}},
        {MID_SLOTS, {{"basicLv5"}}, {{"flyingLv4"}, {"flyingLv5"}}, {plus({1, 3, 5}, G("45-75"))}},
        // Floor 10.
        {MID_SLOTS, {{"basicLv5", 3}, {"basicLv6"}}, {{"flyingLv4"}, {"flyingLv5", 2}},
         {plus({0, 1, 3, 5}, G("45-75"))}},
        {MID_SLOTS, {{"basicLv5", 2}, {"basicLv6"}}, {{"flyingLv4"}, {"flyingLv5", 3}},
         {slot({0}, 3, G("0-45")), plus({1, 3, 5}, G("45-75"))}},
        {MID_SLOTS, {{"basicLv5"}, {"basicLv6"}}, {{"flyingLv5"}}, {plus({0, 2, 4, 6}, G("45-75"))}},
        // Floor 11.
        {MID_SLOTS, {{"basicLv5"}, {"basicLv6", 2}}, {{"flyingLv5", 3}, {"flyingLv6"}},
         {plus({0, 2, 3, 6}, G("45-75"))}},
        {HIGH_SLOTS, {{"basicLv5"}, {"basicLv6", 3}}, {{"flyingLv5", 2}, {"flyingLv6"}},
         {plus({1, 4, 6}, G("60-120")), plus({2}, G("45-75", {{"basicLv5"}, {"basicLv6", 2}}))}},
        {HIGH_SLOTS, {{"basicLv6"}}, {{"flyingLv5"}, {"flyingLv6"}}, {plus({1, 3, 6}, G("60-120"))}},
        {HIGH_SLOTS, {{"basicLv6"}}, {{"flyingLv6"}}, {slot({0}, 3, G("0-60"))}},
    };
}

}  // namespace wave

// The filler's row shapes in the design's letters: G the ground jumper row, TR and TL shooters
// from the right and the left wall, C a side shooter from a corner, S a follow shooter, D a
// dasher, W a wizard.
namespace filler {

// Unlike the wave letters, these return finished rows with no entry behind them to supply kinds,
// so the kind is always spelled out. The separate namespaces let both sets use G.
SVO G(std::string delay, std::string kind) { return SpawnRows::ground(std::move(delay), std::move(kind)); }
// Only this side takes a height range. One shooterLv2_1 row of floor 5 widens it to "150-400", and
// the other calls keep "200-400".
SVO TR(std::string delay, std::string kind, std::string_view speed, std::string_view angle,
       std::string_view y = "200-400") {
    return SpawnRows::shooter(std::move(delay), std::move(kind), SVO::RIGHT, speed, angle, y);
}
// Passes no height, so the left wall uses the default of SpawnRows::shooter. Changing the default
// of TR does not move these shooters.
SVO TL(std::string delay, std::string kind, std::string_view speed, std::string_view angle) {
    return SpawnRows::shooter(std::move(delay), std::move(kind), SVO::LEFT, speed, angle);
}
// This row and the three after it choose only delay and kind; side, speed and angle are left to
// the SpawnRows builder.
SVO C(std::string delay, std::string kind) { return SpawnRows::corner(std::move(delay), std::move(kind)); }
SVO S(std::string delay, std::string kind) { return SpawnRows::follow(std::move(delay), std::move(kind)); }
SVO D(std::string delay, std::string kind) { return SpawnRows::dash(std::move(delay), std::move(kind)); }
SVO W(std::string delay, std::string kind) { return SpawnRows::wizard(std::move(delay), std::move(kind)); }

// Entries 0 to 29 of the filler list, bottom to top, each a list of alternative bulks.
std::vector<std::vector<Bulk>> fillerEntries() {
    // The braces nest as entry, alternative, row, and moving one changes the meaning: {{A, B}} is
    // a single bulk with both rows, {{A}, {B}} is two bulks to choose from. The first entry of
    // floor 2 offers three bulks, the middle one with two balls. An alternative may be listed
    // twice to fill more places: in the first entry of floor 6 the same flyingSpikeLv2 bulk holds
    // two of the three. There are 30 entries, one for each of spans 0 to 29.
    return {
        // Floor 1.
        {{G("90-135", "spikeBallLv1")}},
        {{G("68-101", "spikeBallLv1")}},
        // Floor 2.
        {{G("200-300", "spikeBallLv1")},
         {G("190-235", "spikeBallLv1"), G("190-235", "spikeBallLv1")},
         {G("90-235", "spikeBallLv1")}},
        {{TR("201-265", "shooterLv1_0", "5-15", "heavyAngle")}, {G("190-235", "spikeBallLv1")}},
        // Floor 3.
        {{TR("191-235", "shooterLv1_1", "10-20", "veryLightAngle")},
         {G("235-280", "flyingSpikeLv1")},
         {G("190-235", "spikeBallLv1")}},
        {{G("201-335", "flyingSpikeLv1"), G("201-335", "flyingSpikeLv1")}},
        // Floor 4.
        {{G("275-301", "flyingSpikeLv1")}, {G("190-335", "spikeBallLv2")}, {C("250-305", "sideShooterLv1")}},
        {{G("190-235", "spikeBallLv2"), C("213-254", "sideShooterLv1")}, {G("168-301", "spikeBallLv2")}},
        // Floor 5.
        {{G("168-201", "spikeBallLv2")},
         {G("168-251", "spikeBallLv2")},
         {TR("235-280", "shooterLv2_0", "8-20", "veryLightAngle")},
         {TL("235-290", "shooterLv2_1", "10-20", "angle")},
         // A reversed range: it draws 281 to 284 frames.
         {G("190-295", "spikeBallLv2"), TR("285-280", "shooterLv2_0", "10-20", "angle")},
         {G("190-335", "spikeBallLv2"), TL("335-380", "shooterLv2_1", "10-20", "lightAngle")}},
        {{TL("201-335", "shooterLv2_0", "10-20", "veryLightAngle")},
         {TR("321-425", "shooterLv2_1", "10-20", "angle", "150-400"), G("190-245", "spikeBallLv2")},
         {G("190-275", "spikeBallLv2")},
         {TR("285-335", "shooterLv2_0", "10-20", "angle"), G("190-235", "spikeBallLv2")}},
        {{G("168-301", "spikeBallLv2"), W("335-480", "wizardLv1")}},
        // Floor 6.
        {{TR("201-335", "shooterLv2_0", "18-20", "veryLightAngle")},
         {G("235-280", "flyingSpikeLv2")},
         {G("235-280", "flyingSpikeLv2")}},
        {{G("201-235", "flyingSpikeLv2")}, {S("235-290", "followShooterLv1")}},
        {{S("201-235", "followShooterLv1")}},
        // Floor 7.
        {{S("201-235", "followShooterLv1")}, {D("335-390", "dasherLv1")}},
        {{G("190-235", "spikeBallLv3"), D("285-390", "dasherLv1")}, {G("168-241", "spikeBallLv3")}},
        {{G("168-271", "spikeBallLv3")}, {G("168-261", "spikeBallLv3"), C("235-280", "sideShooterLv2")}},
        // Floor 8.
        {{C("201-345", "sideShooterLv2")}},
        {{W("301-435", "wizardLv1")}},
        {{W("306-374", "wizardLv1")}},
        // Floor 9.
        {{TL("335-380", "shooterLv3", "18-20", "veryLightAngle")}},
        {{TR("311-335", "shooterLv3", "18-20", "angle")}, {G("235-280", "flyingSpikeLv3")}},
        {{TL("276-341", "shooterLv3", "18-20", "heavyAngle")}, {G("201-235", "flyingSpikeLv3")}},
        // Floor 10.
        {{G("276-376", "flyingSpikeLv3")}, {S("335-390", "followShooterLv2")}},
        {{S("301-435", "followShooterLv2"), G("276-316", "flyingSpikeLv3"), G("276-376", "flyingSpikeLv3")}},
        {{S("286-416", "followShooterLv2")}, {D("301-435", "dasherLv2")}},
        // Floor 11.
        {{D("301-435", "dasherLv2")}, {C("335-380", "sideShooterLv3")}},
        {{C("301-385", "sideShooterLv3")}, {W("335-380", "wizardLv2")}},
        {{C("276-311", "sideShooterLv3")}, {W("301-335", "wizardLv2")}},
        {{W("376-411", "wizardLv2")}},
    };
}

}  // namespace filler

}  // namespace

StepList Level1::waveList() {
    StepList list;
    // The foot of the tower: three lone jumpers.
    Bulk first;
    for (int i = 0; i < 3; ++i) first.push_back(SpawnRows::ground("15-45", "basicLv1"));
    // Takes span 0 and has a single bulk, so there are no alternatives to draw from at the start
    // of a run.
    list.push_back(StepEntry::single(std::move(first), spawnSpanArray[0]));

    const std::vector<WaveTemplate::Entry> entries = wave::waveEntries();
    // The foot has used span 0, so entry i takes span i + 1: the first of the 29 entries gets span
    // 1 and the last gets span 29. Adding an entry without a matching span would read past the
    // array.
    for (std::size_t i = 0; i < entries.size(); ++i)
        list.emplace_back(WaveTemplate::build(entries[i]), spawnSpanArray[i + 1]);

    // Past the top of the tower, drawn only when the aim passes it: the endless kinds.
    const WaveTemplate::Entry top{wave::MID_SLOTS, {{"basicLvX"}}, {{"flyingLvX"}}, {}};
    // Its width is a constant of its own, outside spawnSpanArray, so this entry adds nothing to
    // the 25000 of the tower or to totalTime.
    list.emplace_back(WaveTemplate::build(top, {0, 1, 4}), TOP_ENTRY_WIDTH);
    return list;
}

StepList Level1::fillerList() {
    StepList list;
    std::vector<std::vector<Bulk>> entries = filler::fillerEntries();
    // There is no separate foot entry here, so the index is used without an offset. Filler entry i
    // thus has the same width and place as entry i of the wave list. The bulks can be moved out
    // because the local table is dropped right after.
    for (std::size_t i = 0; i < entries.size(); ++i) list.emplace_back(std::move(entries[i]), spawnSpanArray[i]);
    return list;
}

// Never selected: the final boss of a story run comes from the boss wave of the eleventh door.
StepList Level1::finalBossList() {
    StepList list;
    // One bulk holding one row, so this list has nothing to choose between.
    list.push_back(StepEntry::single(
        {SVO("15-45", "Boss10", "250-550", SVO::LOW, SVO::ANGLE_LIGHT, SVO::RANDOM, "", "480-580")},
        FINAL_BOSS_WIDTH));
    return list;
}

void Level1::setTimeline() {
    // Each list is built by value and then moved into a shared object of its own. Nothing is
    // cached between calls, so changes a run makes to its lists stay with that level.
    auto waves = vh::make<StepList>(waveList());
    auto filler = vh::make<StepList>(fillerList());
    auto finalBoss = vh::make<StepList>(finalBossList());
    // The order of these calls sets the step numbers: the climb is step 0 and the final boss step
    // 1. They append, so the method relies on setUp running it once for each level.
    steps.push_back(std::move(waves));
    steps.push_back(std::move(finalBoss));
    stepsThreatening.push_back(std::move(filler));
    // An empty filler list for the boss step. It keeps stepsThreatening as long as steps, so one
    // step number is valid in both.
    stepsThreatening.push_back(vh::make<StepList>());

    // Neither counter is reset between floors: span moves on through the array, and height is
    // measured from the foot of the tower. Two spans of 500 and 700 on the first floor and one of
    // 600 on the second would put markers at 1200 and 1800.
    std::size_t span = 0;
    std::int32_t height = 0;
    for (int spansOfFloor : FLOOR_SPANS) {
        for (int i = 0; i < spansOfFloor; ++i) height += spawnSpanArray[span++];
        // Placed after the inner loop, so a marker stands at the top of its floor, and the markers
        // come out in rising order as long as the spans are positive.
        events.emplace_back(height);
    }
    // Equal to the height of the last marker, so the level ends where its last floor does.
    totalTime = height;
}

}  // namespace varnholt
