/*
 * Times the display tree at the work a running game gives it: building and dropping objects,
 * advancing frames, measuring bounds, following the pointer and losing listeners. Four of the
 * benchmarks share one shape of tree, a fixed number of sprites holding a few shapes each, so
 * their times can be set side by side. The last takes its number of sprites as an argument
 * instead. Each benchmark makes its own stage, so no state passes between them.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using namespace vh;

namespace {

constexpr int GROUPS = 50;
constexpr int PER_GROUP = 9;  // 50 groups of 1 + 9 = 500 objects

// 50 sprites, each with 9 shapes, built on the stage and torn down again.
void buildAndTearDown(benchmark::State& state) {
    auto stage = make<Stage>();
    for (auto _ : state) {
        auto world = make<Sprite>();
        // The world joins the stage while still empty, so the groups are added to a tree that is
        // already on stage.
        stage->addChild(world);
        for (int g = 0; g < GROUPS; ++g) {
            auto group = make<Sprite>();
            group->setX(g * 10);
            for (int i = 0; i < PER_GROUP; ++i) {
                auto s = make<Shape>();
                s->graphics().beginFill(0x336699);
                s->graphics().drawRect(0, 0, 8, 8);
                s->setY(i * 10);
                group->addChild(s);
            }
            world->addChild(group);
        }
        // The local reference keeps the world alive once the stage lets go of it, so its groups
        // can be dropped on the next line.
        stage->removeChild(world.get());
        world->removeChildren();
        benchmark::DoNotOptimize(world);
    }
    // 50 * (9 + 1) = 500; the world sprite itself is not counted.
    state.counters["objects"] = GROUPS * (PER_GROUP + 1);
}
BENCHMARK(buildAndTearDown);

// One display frame over a standing tree of 500 objects, 50 of them listening to the
// per-frame event.
void frameOverTree(benchmark::State& state) {
    auto stage = make<Stage>();
    int ticks = 0;
    for (int g = 0; g < GROUPS; ++g) {
        auto group = make<Sprite>();
        for (int i = 0; i < PER_GROUP; ++i) group->addChild(make<Shape>());
        group->addEventListener(DisplayEvents::FRAME, [&ticks](Event&) { ++ticks; });
        stage->addChild(group);
    }
    for (auto _ : state) stage->advanceFrame();
    // Using the count keeps the compiler from dropping the listeners' work.
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(frameOverTree);

// Bounds of the whole tree in stage coordinates.
void boundsOfTree(benchmark::State& state) {
    auto stage = make<Stage>();
    auto world = make<Sprite>();
    stage->addChild(world);
    for (int g = 0; g < GROUPS; ++g) {
        auto group = make<Sprite>();
        // Groups turn by 0 to 49 degrees, so the bounds have to be worked out through rotations.
        group->setRotation(g);
        for (int i = 0; i < PER_GROUP; ++i) {
            auto s = make<Shape>();
            s->graphics().beginFill(0);
            s->graphics().drawCircle(i, i, 5);
            group->addChild(s);
        }
        world->addChild(group);
    }
    for (auto _ : state) benchmark::DoNotOptimize(world->getBounds(nullptr));
}
BENCHMARK(boundsOfTree);

// Pointer moves over the tree (pick, hover change, events).
void pointerMoves(benchmark::State& state) {
    auto stage = make<Stage>();
    for (int g = 0; g < GROUPS; ++g) {
        auto group = make<Sprite>();
        // Ten columns and five rows: group 49 stands at x = 720, y = 360.
        group->setX((g % 10) * 80);
        group->setY((g / 10) * 90);
        for (int i = 0; i < PER_GROUP; ++i) {
            auto s = make<Shape>();
            s->graphics().beginFill(0);
            s->graphics().drawRect((i % 3) * 25, (i / 3) * 25, 20, 20);
            group->addChild(s);
        }
        stage->addChild(group);
    }
    double x = 0;
    for (auto _ : state) {
        // The pointer runs 7, 14 and so on to 805, then returns to 0, since 798 is still below the
        // limit.
        x = x >= 799 ? 0 : x + 7;
        stage->pointerMove(x, 200);
    }
}
BENCHMARK(pointerMoves);

// The end of a run: one display frame in which every per-frame listener removes itself.
void frameWhereEveryListenerLeaves(benchmark::State& state) {
    auto stage = make<Stage>();
    const auto n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // The sprites are made anew with the clock stopped, because one frame uses up their
        // listeners.
        state.PauseTiming();
        // The sprites are not put on the stage, so this vector is what keeps them alive through
        // the frame.
        std::vector<Ref<Sprite>> objects;
        for (int i = 0; i < n; ++i) {
            auto s = make<Sprite>();
            Sprite* raw = s.get();
            // The sprite is also the owner key that the handler removes by. The handler holds a
            // plain pointer, as a counted reference inside the sprite's own listener would keep
            // the sprite alive.
            s->addEventListener(DisplayEvents::FRAME, raw, [raw](Event&) { raw->removeListenersOf(raw); });
            objects.push_back(std::move(s));
        }
        state.ResumeTiming();
        stage->advanceFrame();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(frameWhereEveryListenerLeaves)->Arg(500)->Arg(2000);

}  // namespace

BENCHMARK_MAIN();
