#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/timeline/TimelineClip.h"
#include "platform/timeline/TimelineBuilder.h"

// Counts heap allocations, to show what a frame of playing clips allocates. (GCC takes the
// replaced operators for a mismatch with free.)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
static std::atomic<long> gAllocations{0};

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kFrames = 30;

vh::TimelineTrack track(const char* name, int first, int last, vh::PlacementKeys keys = {}) {
    vh::TimelineTrack t;
    t.name = name;
    t.make = [] {
        auto s = vh::make<vh::Shape>();
        s->graphics().beginFill(0x6aa84f);
        s->graphics().drawCircle(0, 0, 10);
        return s;
    };
    t.firstFrame = first;
    t.lastFrame = last;
    t.keys = std::move(keys);
    return t;
}

// A monster-like clip: two zones held still, a body that bobs on key frames, and, when
// `pieces` is set, two pieces that appear on frames 20 to 30 (made anew on every loop).
vh::Ref<const vh::TimelineDef> monster(bool pieces) {
    vh::TimelineBuilder b(kFrames, "bench.monster");
    b.label("idle", 1).label("killed", 20);
    b.child(track("weak", 1, kFrames)).child(track("attack", 1, kFrames));
    b.child(track("body", 1, kFrames,
                  {{1, {0, 0, 1, 1, 0, 1}}, {10, {0, -6, 1, 1.1, 4, 1}}, {kFrames, {0, 0, 1, 1, 0, 1}}}));
    if (pieces) b.child(track("piece1", 20, kFrames)).child(track("piece2", 20, kFrames));
    b.script(15, vh::FrameAction::eventAction("halfway"));
    return b.build();
}

void runClips(benchmark::State& state, bool pieces) {
    auto root = vh::make<vh::Sprite>();
    auto def = monster(pieces);
    for (int i = 0; i < state.range(0); ++i) {
        auto clip = vh::make<vh::TimelineClip>(def);
        clip->playFrom(1 + i % kFrames);
        root->addChild(clip);
    }
    for (int i = 0; i < kFrames * 2; ++i) {  // warm the container snapshots
        root->advanceTimelines();
        root->runFrameScripts();
    }
    long before = gAllocations.load();
    for (auto _ : state) {
        root->advanceTimelines();
        root->runFrameScripts();
    }
    state.counters["allocs/frame"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PlayingClipsSteady(benchmark::State& state) { runClips(state, false); }
void BM_PlayingClipsWithAppearingPieces(benchmark::State& state) { runClips(state, true); }

BENCHMARK(BM_PlayingClipsSteady)->Arg(500);
BENCHMARK(BM_PlayingClipsWithAppearingPieces)->Arg(500);

}  // namespace

BENCHMARK_MAIN();
