#include "game/gameplay/levels/Level2.h"

#include "game/gameplay/levels/SpawnRows.h"
#include "game/gameplay/levels/WaveTemplate.h"

namespace varnholt {

namespace {

// Seven waves of three on the template, the third row of the all-ground wave coming with the
// first.
StepEntry waveEntry() {
    const WaveTemplate::Entry entry{{"0-60", "30-90", "60-120"},
                                    {{"basicLvX"}},
                                    {{"flyingLvX"}},
                                    {{{0}, 3, {'G', "0-60", std::nullopt, ""}}}};
    return StepEntry(WaveTemplate::build(entry), Level2::ENTRY_WIDTH);
}

// One monster a bulk, so each comes its own drawn delay after the one before it.
StepEntry fillerEntry() {
    std::vector<Bulk> bulks;
    bulks.push_back({SpawnRows::ground("30-60", "spikeBallLvX")});
    // Launched from below like a ground jumper, unlike the story's shooters from the sides.
    bulks.push_back({SVO("101-135", "shooterLvX", "120-600", "18-20", SVO::ANGLE_VERY_LIGHT, SVO::RANDOM, "",
                         SVO::AUTO)});
    bulks.push_back({SpawnRows::dash("101-135", "dasherLvX")});
    bulks.push_back({SpawnRows::ground("101-135", "flyingSpikeLvX")});
    bulks.push_back({SpawnRows::corner("113-154", "sideShooterLvX")});
    bulks.push_back({SpawnRows::follow("101-135", "followShooterLvX")});
    bulks.push_back({SpawnRows::wizard("135-190", "wizardLvX")});
    return StepEntry(std::move(bulks), Level2::ENTRY_WIDTH);
}

}  // namespace

void Level2::setTimeline() {
    auto waves = vh::make<StepList>();
    waves->push_back(waveEntry());
    auto filler = vh::make<StepList>();
    filler->push_back(fillerEntry());
    steps.push_back(std::move(waves));
    stepsThreatening.push_back(std::move(filler));
    totalTime = TOTAL_TIME;
}

}  // namespace varnholt
