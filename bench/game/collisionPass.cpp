// The collision pass with 50, 200, 1,000, 5,000 and 10,000 moving zones at the density of a
// run, against a brute-force all-pairs test of the same scene. Prints the time per pass of
// each, their ratio (of the best rounds, and the median and least of rounds taken in turn), the
// pass's time per zone, the contacts per pass and the allocations per
// pass of the grid (counted by a replaced operator new; 0 in steady state), and the time the
// end of the run takes to end every object and take its zones out of the engine, in all and
// per object (then again on fresh scenes, the median of several, the sizes taking turns, with the blocks freed and
// made per object, and how many of the freed ones went back to the block pools). Each object
// listens on the shared bus as a monster does and carries a warning flash that leaves the bus
// through removeListenersOf, beside the run's own bus listeners (--no-bus: none of these). A
// linear pass and a linear end keep their time per zone and per object as the scene grows;
// the last lines compare 10,000 with 1,000.

#include <chrono>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "support/BenchOptions.h"
#include "game/collisionEngine/CollisionsManager.h"
#include "game/collisionEngine/colClips/AttackCol.h"
#include "game/collisionEngine/colClips/EnemWeakCol.h"
#include "game/BusEvents.h"
#include "game/EvntMed.h"
#include "game/display/effects/FlashWhenHit.h"
#include "game/display/framer/FrameMaster.h"
#include "game/platformerBasics/CoreClip.h"
#include "game/support/CountingNew.h"
#include "platform/core/BlockPool.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using namespace varnholt;
using Clock = std::chrono::steady_clock;

namespace {

// The bus events a monster listens to while it is in play (it leaves them in destroy), and
// those the run itself listens to, so the shared bus has the lists and types of a run.
constexpr const char* MONSTER_EVENTS[] = {BusEvents::ENTER_FLOOR_CUTSCENE, "spawnSpecial", BusEvents::POTION_TAKEN,
                                          BusEvents::DIE_BEGIN};
constexpr const char* RUN_EVENTS[] = {FrameMaster::CHANGE_MODE, BusEvents::PAUSE_GAME, BusEvents::RESUME_GAME,
                                      BusEvents::LAUNCH_CHAR, BusEvents::ENTER_FLOOR_CUTSCENE,
                                      BusEvents::EXIT_FLOOR_CUTSCENE, BusEvents::SPAWN_SPECIAL_FINISH,
                                      BusEvents::SPAWN_BONUS, BusEvents::BOMB, BusEvents::DESTROY_ALL};

// A monster as far as the bus is concerned: it listens to the run's events while in play and
// carries a warning flash (an effect that listens to the run's clearing and leaves the bus
// through removeListenersOf when it ends).
class Mover : public CoreClip {
public:
    // Off with --no-bus: the objects listen only to the run's clearing and the run to nothing,
    // as in the scene before.
    static inline bool onBus = true;
    // --- With --touch-listeners: each object hears its weak zone's contacts, as a monster does.
    static inline bool hearsTouches = false;
    static inline long touchesHeard = 0;
    // --- end ---
    double vX = 0, vY = 0;

    void init() override {
        CoreClip::init();
        if (hearsTouches) addCollisionListener("weak", &Mover::onTouched);
        if (!onBus) return;
        for (const char* type : MONSTER_EVENTS) EvntMed::inst().addEventListener(type, this, &Mover::onRun);
        FlashWhenHit::create(self(), 1 << 30);
    }
    void destroy() override {
        if (onBus)
            for (const char* type : MONSTER_EVENTS) EvntMed::inst().removeEventListener(type, this, &Mover::onRun);
        CoreClip::destroy();
    }

private:
    void onRun(vh::Event&) {}
    void onTouched(TouchEvent&) { ++touchesHeard; }
};

// The run's own listeners on the bus (the gameplay controller's).
struct RunListener : vh::Object {
    RunListener() {
        if (!Mover::onBus) return;
        for (const char* type : RUN_EVENTS) EvntMed::inst().addEventListener(type, this, &RunListener::onRun);
    }
    ~RunListener() override { EvntMed::inst().removeListenersOf(this); }
    void onRun(vh::Event&) {}
};

template <class Z>
vh::Ref<Z> addZone(vh::DisplayObjectContainer& owner, double size) {
    auto z = vh::make<Z>();
    auto box = vh::make<vh::Shape>();
    box->graphics().beginFill(0);
    box->graphics().drawRect(0, 0, size, size);
    z->addChild(box);
    z->setX(-size / 2);
    z->setY(-size / 2);
    owner.addChild(z);
    return z;
}

struct Scene {
    RunListener run;
    vh::Ref<vh::Stage> stage = vh::make<vh::Stage>();
    vh::Ref<vh::Sprite> content = vh::make<vh::Sprite>();
    std::vector<vh::Ref<Mover>> movers;
    std::vector<CollisionClip*> zones;
    double width = 0, height = 0;

    explicit Scene(int zoneCount) {
        // The density of 200 zones in the run's area of 1000 by 900.
        const double scale = std::sqrt(zoneCount / 200.0);
        width = 1000 * scale;
        height = 900 * scale;
        stage->addChild(content);
        CollisionsManager::cellWidth = CollisionsManager::cellHeight = 80;
        CollisionsManager::collisionChannels = {"enemAttackCol", "weak", "attackCol", "hitChannel"};
        CollisionsManager::createGrid(content.get(), width, height);
        CollisionsManager::stop();
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> x(0, width), y(0, height), v(-6, 6);
        for (int i = 0; i < zoneCount / 2; ++i) {
            auto m = vh::make<Mover>();
            m->setX(x(rng));
            m->setY(y(rng));
            m->vX = v(rng);
            m->vY = v(rng);
            content->addChild(m);
            m->init();
            zones.push_back(addZone<EnemWeakCol>(*m, 40).get());
            zones.push_back(addZone<AttackCol>(*m, 30).get());
            movers.push_back(m);
        }
    }

    ~Scene() {
        CoreClip::destroyAll();
        CollisionsManager::purge();
        CoreClip::releaseEnded();
    }

    void move() {
        for (auto& m : movers) {
            m->setX(m->x() + m->vX);
            m->setY(m->y() + m->vY);
            if (m->x() < 0 || m->x() > width) m->vX = -m->vX;
            if (m->y() < 0 || m->y() > height) m->vY = -m->vY;
        }
    }

    // Every listening zone against every zone of a channel it listens to, with the pass's
    // conditions; returns the contacts found.
    int bruteForce() {
        std::vector<vh::Rectangle> boxes;
        boxes.reserve(zones.size());
        for (CollisionClip* z : zones) boxes.push_back(z->getBounds(nullptr));
        int contacts = 0;
        for (std::size_t i = 0; i < zones.size(); ++i) {
            CollisionClip& z = *zones[i];
            if (z.channelsListen.empty() || !(z.alpha() > 0.5)) continue;
            for (std::size_t j = 0; j < zones.size(); ++j) {
                CollisionClip& o = *zones[j];
                if (&o == &z || !(o.alpha() > 0.5)) continue;
                bool listened = false;
                for (const auto& ch : z.channelsListen) listened = listened || ch == o.channelDispatch;
                if (!listened) continue;
                if (o.parent() == z.parent() && (!o.canColParent || !z.canColParent)) continue;
                if (boxes[i].intersects(boxes[j])) ++contacts;
            }
        }
        return contacts;
    }
};

double microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// The end of a run on a fresh scene of n zones after a few passes: its time and the blocks
// freed and made while every object ends and its zones leave the engine.
struct EndOfRun {
    double ms = 0;
    std::uint64_t freed = 0, made = 0;
    // Of the blocks freed, those given back to the thread pools (vh::BlockPool) (the rest go to the heap).
    std::uint64_t pooled = 0;
};

EndOfRun endOfRun(int n) {
    constexpr int PASSES = 100;
    Scene scene(n);
    auto& manager = CollisionsManager::instance();
    for (int i = 0; i < PASSES; ++i) {
        scene.move();
        manager.update();
    }
    EndOfRun r;
    const auto freed = varnholt::testing::deallocationCount();
    const auto made = varnholt::testing::allocationCount();
    const auto pooled = vh::BlockPool::totals().handedBack;
    const auto t0 = Clock::now();
    CoreClip::destroyAll();
    r.ms = microseconds(Clock::now() - t0) / 1000;
    r.freed = varnholt::testing::deallocationCount() - freed;
    r.made = varnholt::testing::allocationCount() - made;
    r.pooled = vh::BlockPool::totals().handedBack - pooled;
    return r;
}

// The end of a run is short and one-off: timed on several fresh scenes of each size, the
// median kept, the spread shown. The sizes take turns repeat by repeat (in rising order, then
// in falling order), so that the scenes of one repeat meet the same state of a shared machine;
// the ratio of each repeat's 10,000 and 1,000 zones and their median are printed too. A first
// round of every size is not counted: only it would meet a heap that no large scene has been
// through yet, where a small scene's objects lie packed together.
// Returns the median time per object by size, and in `pairedRatio` the median of the
// repeats' ratios (0 without both sizes).
int endRepeats = 7;

std::map<int, double> timeEnds(const std::vector<int>& sizes, double& pairedRatio) {
    const int REPEATS = endRepeats;
    std::printf("\nend of a run (median of %d fresh scenes, each after 100 passes, sizes in turn):\n", REPEATS);
    std::printf("%7s %8s %10s %12s %18s %10s %11s %10s\n", "zones", "objects", "end ms", "end us/obj",
                "us/obj min-max", "frees/obj", "pooled/obj", "allocs/obj");
    std::map<int, std::vector<EndOfRun>> runs;
    for (int n : sizes) endOfRun(n);
    for (int i = 0; i < REPEATS; ++i) {
        std::vector<int> order = sizes;
        if (i % 2) std::reverse(order.begin(), order.end());
        for (int n : order) runs[n].push_back(endOfRun(n));
    }
    std::vector<double> ratios;
    if (runs.count(1000) && runs.count(10000))
        for (int i = 0; i < REPEATS; ++i)
            ratios.push_back((runs[10000][i].ms / 5000) / (runs[1000][i].ms / 500));
    std::map<int, double> perObject;
    for (int n : sizes) {
        const double objects = n / 2;
        std::vector<EndOfRun> sorted = runs[n];
        std::sort(sorted.begin(), sorted.end(), [](const EndOfRun& a, const EndOfRun& b) { return a.ms < b.ms; });
        const EndOfRun& mid = sorted[REPEATS / 2];
        perObject[n] = mid.ms * 1000 / objects;
        char spread[40];
        std::snprintf(spread, sizeof spread, "%.2f-%.2f", sorted.front().ms * 1000 / objects,
                      sorted.back().ms * 1000 / objects);
        std::printf("%7d %8.0f %10.2f %12.3f %18s %10.1f %11.1f %10.1f\n", n, objects, mid.ms, perObject[n], spread,
                    double(mid.freed) / objects, double(mid.pooled) / objects, double(mid.made) / objects);
    }
    pairedRatio = 0;
    if (!ratios.empty()) {
        std::printf("end per object, 10,000 against 1,000 zones, each repeat:");
        for (double r : ratios) std::printf(" %.2f", r);
        std::sort(ratios.begin(), ratios.end());
        pairedRatio = ratios[ratios.size() / 2];
        std::printf("  (median %.2f)\n", pairedRatio);
    }
    return perObject;
}

}  // namespace

int main(int argc, char** argv) {
    bool gridOnly = false;
    bool endOnly = false;
    int zones = 0;
    if (auto status = vh::bench::parseBenchOptions(
            argc, argv, "bench_game_collisionPass",
            "Times the collision pass against a brute-force all-pairs test at 50, 200, 1000, 5000 and 10000 zones.",
            {
                {"--grid-only", "", "skip the brute-force pass (to profile the grid alone)",
                 [&](const std::string&) { return gridOnly = true; }},
                {"--zones", "N", "run one scene size only", vh::bench::numberInto(zones, 1)},
                {"--end-only", "", "time the end of the run alone (to profile it)",
                 [&](const std::string&) { return endOnly = gridOnly = true; }},
                {"--end-repeats", "N", "fresh scenes per size for the end of a run (default 7)",
                 vh::bench::numberInto(endRepeats, 1)},
                {"--touch-listeners", "", "every object hears its weak zone's contacts, as a monster does (default: none listens)",
                 [&](const std::string&) { return Mover::hearsTouches = true; }},
                {"--no-bus", "", "objects listen to nothing on the bus but the run's clearing (no monster events, no flash)",
                 [&](const std::string&) {
                     Mover::onBus = false;
                     return true;
                 }},
            }))
        return *status;
    std::vector<int> sizes = {50, 200, 1000, 5000, 10000};
    if (zones > 0) sizes = {zones};
    auto fm = vh::make<FrameMaster>();
    if (!endOnly)
        std::printf("%7s %12s %14s %16s %8s %14s %10s %12s %13s %10s %12s\n", "zones", "area", "grid us/pass",
                    "brute us/pass", "ratio", "paired med/min", "ns/zone", "contacts", "allocs/pass", "end ms", "end us/obj");
    std::map<int, double> perZone, perObject;
    for (int n : endOnly ? std::vector<int>{} : sizes) {
        Scene scene(n);
        auto& manager = CollisionsManager::instance();
        for (int i = 0; i < (endOnly ? 1 : 1000); ++i) {
            scene.move();
            manager.update();
        }
        // Rounds of grid passes and brute-force passes taken in turn, so that each pair of
        // rounds meets the same machine (the brute force alone swings by up to two times from
        // one run to the next on a shared machine). The best round of each is printed and so
        // is their ratio, as before; beside it the median and the smallest ratio of a pair of
        // rounds.
        const int ROUNDS = endOnly ? 0 : gridOnly ? 5 : 7;
        const int passes = n >= 10000 ? 20 : n >= 5000 ? 40 : 200;
        const int brutePasses = n >= 10000 ? 1 : n >= 5000 ? 4 : 40;
        double grid = endOnly ? 0 : 1e300, brute = 0;
        std::vector<double> paired;
        std::uint64_t allocs = 0;
        long contacts = 0;
        for (int round = 0; round < ROUNDS; ++round) {
            Clock::duration spent{};
            const auto before = varnholt::testing::allocationCount();
            for (int i = 0; i < passes; ++i) {
                scene.move();
                const auto t0 = Clock::now();
                manager.update();
                spent += Clock::now() - t0;
            }
            allocs += varnholt::testing::allocationCount() - before;
            const double gridRound = microseconds(spent) / passes;
            grid = std::min(grid, gridRound);
            if (gridOnly) continue;
            spent = {};
            contacts = 0;
            for (int i = 0; i < brutePasses; ++i) {
                scene.move();
                const auto t0 = Clock::now();
                contacts += scene.bruteForce();
                spent += Clock::now() - t0;
            }
            const double bruteRound = microseconds(spent) / brutePasses;
            brute = round == 0 ? bruteRound : std::min(brute, bruteRound);
            paired.push_back(bruteRound / gridRound);
        }
        std::sort(paired.begin(), paired.end());
        const double pairedMedian = paired.empty() ? 0 : paired[paired.size() / 2];
        const double pairedLeast = paired.empty() ? 0 : paired.front();
        // The end of the run: every object ends, and its zones leave the engine.
        const auto endStart = Clock::now();
        CoreClip::destroyAll();
        const double end = microseconds(Clock::now() - endStart) / 1000;
        char area[32];
        std::snprintf(area, sizeof area, "%.0fx%.0f", scene.width, scene.height);
        perZone[n] = grid * 1000 / n;
        perObject[n] = end * 1000 / scene.movers.size();
        char pairedText[32];
        std::snprintf(pairedText, sizeof pairedText, "%.1f / %.1f", pairedMedian, pairedLeast);
        std::printf("%7d %12s %14.1f %16.1f %8.1f %14s %10.1f %12.1f %13.2f %10.2f %12.3f\n", n, area, grid, brute,
                    grid > 0 ? brute / grid : 0.0, pairedText, perZone[n], double(contacts) / brutePasses,
                    double(allocs) / std::max(1, ROUNDS * passes), end, perObject[n]);
    }
    double pairedEnd = 0;
    perObject = timeEnds(sizes, pairedEnd);
    if (perZone.count(1000) && perZone.count(10000))
        std::printf("pass per zone, 10,000 against 1,000 zones:   %.2f (1 is linear)\n", perZone[10000] / perZone[1000]);
    if (perObject.count(1000) && perObject.count(10000))
        std::printf("end per object, 10,000 against 1,000 zones:  %.2f (1 is linear; medians above), %.2f (median of the repeats' ratios)\n",
                    perObject[10000] / perObject[1000], pairedEnd);
    return 0;
}
