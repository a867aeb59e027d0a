#pragma once

#include <gtest/gtest.h>

#include "game/EventCache.h"
#include "game/EvntMed.h"
#include "game/display/framer/FrameMaster.h"
#include "platform/core/Rng.h"
#include "platform/display/Stage.h"
#include "platform/tween/FrameTweens.h"

namespace varnholt::test {

// A scheduler of its own with the game's modes ("playing" current), a stage, no tweens left
// from an earlier test and a fresh random sequence.
struct EngineFixture : ::testing::Test {
    vh::Ref<FrameMaster> fm = vh::make<FrameMaster>();
    vh::Ref<vh::Stage> stage = vh::make<vh::Stage>();

    void SetUp() override {
        vh::FrameTweens::clear();
        vh::Rng::seed(7);
        fm->setPossibleModes({"interface", "playing", "paused", "generic"});
        fm->setCurrentMode("playing");
    }
    void TearDown() override {
        send("destroyAllCoreClips");
        vh::FrameTweens::clear();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) fm->onFrame();
    }
    static void send(const char* name) { EvntMed::inst().dispatchEvent(EventCache::event(name)); }
};

}  // namespace varnholt::test
