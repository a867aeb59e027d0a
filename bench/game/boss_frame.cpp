// The busiest boss frame: the final boss on the last floor of a headless story run, firing its
// bursts of five to nine shots (aimed or in a fan), with a crowd of the late floors' monsters
// kept on screen around it, the knight played by the autoplay policy (steering, dives, strikes
// on the crowd and on the boss). The boss is given health it cannot lose and the knight is kept
// from dying (as after the final boss's death), so that every measured frame is a boss fight;
// a crowd monster that dies or leaves is replaced by the next spawn.
//
// Prints, for the frames measured:
//   - simulation (the frame's input, scheduler groups, tweens, frame scripts) and rendering
//     (the display tree drawn into a headless window), each with its median and 99th
//     percentile, and the 99th percentile's share of the 22.2 ms frame at 45 fps;
//   - the same two for the frames of the boss's bursts (a burst begun or a shot fired);
//   - the busiest frame: the most monsters and monster shots up at once, with its two times.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/EventCache.h"
#include "game/EvntMed.h"
#include "game/gameplay/LevelEventMonitor.h"
#include "game/gameplay/controllable/MainChar.h"
#include "game/gameplay/enemies/projectiles/BasicProjectile.h"
#include "game/gameplay/spawning/IndependentSpawner.h"
#include "game/gameplay/spawning/SVO.h"
#include "game/gameplay/spawning/TimelineSpawner.h"
#include "game/swc/battle/parent/Boss10Parent.h"
#include "game/TowerScene.h"
#include "platform/backend/HeadlessScreen.h"
#include "platform/backend/SdlContext.h"
#include "platform/core/Rng.h"
#include "support/BenchOptions.h"
#include "support/BenchRun.h"
#include "support/FrameSpread.h"
#include "support/TimedFrames.h"

using namespace varnholt;
using varnholt::bench::BenchRun;

namespace {

constexpr int WARM_UP = 200;
// Kinds of the last floors' waves that the crowd is drawn from.
const char* const CROWD_KINDS[] = {"flyingLv5", "flyingLv6", "basicLv5", "basicLv6", "shooterLv3",
                                   "sideShooterLv3", "followShooterLv2", "dasherLv2"};

struct Counts {
    int monsters = 0, shots = 0;
    Boss10Parent* boss = nullptr;
};

Counts count() {
    Counts c;
    if (!GameplayMain::levelContent || !GameplayMain::levelContent->gameLayer) return c;
    auto& layer = *GameplayMain::levelContent->gameLayer;
    for (int i = 0; i < layer.numChildren(); ++i) {
        vh::DisplayObject* child = layer.getChildAt(i).get();
        if (auto* m = dynamic_cast<BasicNinjaEnemy*>(child); m && !m->isInCache) {
            ++c.monsters;
            if (auto* b = dynamic_cast<Boss10Parent*>(m); b && !b->isDead) c.boss = b;
        } else if (auto* p = dynamic_cast<BasicProjectile*>(child); p && !p->isInCache && p->visible()) {
            ++c.shots;
        }
    }
    return c;
}

// A story run at the last floor mark: the record has every upgrade and ten bosses beaten, the
// monitor and spawners stop as a boss floor stops them, and the last floor's wave brings the
// final boss.
struct BossFight : BenchRun {
    int crowd;
    std::size_t nextKind = 0;
    int spawnsPending = 0;

    explicit BossFight(int crowdSize) : BenchRun(options()), crowd(crowdSize) {
        frames(150);  // the launch rise
        if (LevelEventMonitor* monitor = LevelEventMonitor::current()) monitor->stop();
        if (GameplayMain::spawner) GameplayMain::spawner->stopSpawning();
        if (GameplayMain::spawner2) GameplayMain::spawner2->stopSpawning();
        LevelEventMonitor::numDoors = 11;
        GameplayMain::spawnSpecialWave(11);
        EvntMed::inst().dispatchEvent(EventCache::event("bgStopScroll"));
    }
    static Options options() {
        Options o;
        o.autoplay = true;
        o.monsterLinks = true;
        o.record = [](GameStats& s) {
            s.damage = 7;
            s.armor = s.launch = s.speed = s.glyph = s.shield = s.luck = s.oil = 6;
            s.potion = 7;
            s.lastKilledBoss = 10;
            s.lastFloor = 10;
        };
        return o;
    }
    // Before a frame: the boss made unkillable once it is up, the knight kept alive, and the
    // crowd topped up by one spawn a frame.
    void prepare() {
        const Counts c = count();
        if (c.boss && c.boss->health < 1e8) c.boss->health = 1e9;
        if (MainChar::instance) MainChar::instance->storyCleared = true;
        if (c.monsters - (c.boss ? 1 : 0) < crowd) {
            std::vector<SVO> one;
            one.emplace_back(0, SVO::Kinds{CROWD_KINDS[nextKind++ % std::size(CROWD_KINDS)]}, "60-740", SVO::AVER,
                             SVO::ANGLE_LIGHT);
            IndependentSpawner::oneShot(std::move(one));
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    int measured = 3000;
    int crowd = 30;
    std::string archive;
    if (auto status = vh::bench::parseBenchOptions(
            argc, argv, "bench_game_boss_frame",
            "Times the frames of the final boss's fight with a crowd of monsters: simulation and rendering.",
            {
                {"--frames", "F", "frames measured after 200 of warm-up (default 3000)", vh::bench::numberInto(measured, 10)},
                {"--crowd", "N", "monsters kept on screen besides the boss (default 30)", vh::bench::numberInto(crowd, 0)},
                bench::archiveOption(archive),
            }))
        return *status;
    archive = bench::archivePath(argv[0], archive);

    vh::SdlContext sdl(true, "");
    if (!sdl.ok()) {
        std::fprintf(stderr, "boss_frame: SDL did not start: %s\n", sdl.error().c_str());
        return 1;
    }
    std::vector<double> simulation, rendering, burstSimulation, burstRendering;
    int busiest = -1, busiestMonsters = -1, busiestShots = -1, bossFrames = 0, mostShots = 0;
    {
        varnholt::bench::ArchiveImages images;
        images.load(archive);
        vh::Rng::seed(11);
        BossFight run(crowd);
        vh::HeadlessScreen screen(vh::Stage::STAGE_WIDTH, vh::Stage::STAGE_HEIGHT, sdl.fonts().get(), {});
        for (int f = 0; f < WARM_UP + measured; ++f) {
            run.prepare();
            const Boss10Parent* boss = count().boss;
            const int burstBefore = boss ? boss->curBurstNumber : -1;
            const bench::FrameTimes t = bench::timeFrame([&] { run.step(); }, [&] { screen.render(*run.stage); });
            if (f < WARM_UP) continue;
            const double sim = t.simulation, ren = t.rendering;
            simulation.push_back(sim);
            rendering.push_back(ren);
            const Counts c = count();
            bossFrames += c.boss != nullptr;
            mostShots = std::max(mostShots, c.shots);
            if (c.boss && c.boss == boss && c.boss->curBurstNumber != burstBefore) {
                burstSimulation.push_back(sim);
                burstRendering.push_back(ren);
            }
            if (c.monsters + c.shots > busiestMonsters + busiestShots) {
                busiestMonsters = c.monsters;
                busiestShots = c.shots;
                busiest = static_cast<int>(simulation.size()) - 1;
            }
        }
    }
    std::printf("final boss fight, %d frames measured after %d, crowd of %d; the boss up in %d frames, up to %d "
                "monster shots in flight\n",
                measured, WARM_UP, crowd, bossFrames, mostShots);
    bench::report("simulation", simulation);
    bench::report("rendering", rendering);
    std::printf("frames of the boss's bursts (%zu):\n", burstSimulation.size());
    if (!burstSimulation.empty()) {
        bench::report("simulation", burstSimulation);
        bench::report("rendering", burstRendering);
    }
    if (busiest >= 0)
        std::printf("busiest frame  %d monsters and %d shots: simulation %.1f us, rendering %.1f us (%.1f %% of the "
                    "frame together)\n",
                    busiestMonsters, busiestShots, simulation[busiest], rendering[busiest],
                    100 * (simulation[busiest] + rendering[busiest]) / bench::FRAME_US);
    return 0;
}
