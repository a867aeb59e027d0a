/*
 * Soaks the collision engine in 2000 frames of random churn and then checks that no clip, avatar,
 * registered zone or being is left over. Beings built by makeBeing carry one weak and one attack
 * zone plus a random reaction, which onTouch carries out while contacts are being delivered, so
 * objects die, park and appear in the middle of a pass. Those spawned by a handler wait in a list
 * until the next frame adds them to the live ones. The test's strong references sit in the live,
 * parked and spawned lists, while a list of weak references remembers each being made.
 */
#include <gtest/gtest.h>

#include <random>

#include "game/collisionEngine/ZoneScene.h"
#include "game/display/avatarizer/Avatar.h"
#include "game/platformerBasics/beings/AvatarizedDisplayedBeign.h"
#include "platform/display/BitmapRasterizer.h"
#include "platform/timeline/TimelineBuilder.h"

namespace varnholt::testing {
namespace {

struct NoRasterizer : vh::BitmapRasterizer {
    void draw(vh::PixelBuffer& target, const vh::DisplayObject&, const vh::Matrix&, const vh::ColorTransform*,
              bool) override {
        target.touch();
    }
};

// makeBeing casts rng() % 6 to this type, so the modulus has to change along with the number of
// enumerators.
enum class Reaction { nothing, destroySelf, parkSelf, destroyToucher, spawn, endZone };

// A moving object with a weak and an attack zone that reacts to its contacts in one of the
// ways game objects do: dies, parks, kills what touched it, or spawns another object.
class StressBeing : public AvatarizedDisplayedBeign {
public:
    explicit StressBeing(bool withAvatar) {
        avatarized = withAvatar;
        uniKey = withAvatar ? "stress" : "";
        setTimeline(vh::TimelineBuilder(3, "test.stress").build());
        addCollisionListener("weak", &StressBeing::onTouch);
        addCollisionListener("attackCol", &StressBeing::onTouch);
    }

    void onTouch(TouchEvent& e) {
        ++contacts;
        switch (reaction) {
            case Reaction::nothing: break;
            case Reaction::destroySelf: destroy(); break;
            case Reaction::parkSelf: similiDestroy(); break;
            case Reaction::destroyToucher:
                // The cast yields null when the touching zone has no owner left or its owner is
                // not a CoreClip; the contact then has no effect beyond the count.
                if (auto other = std::dynamic_pointer_cast<CoreClip>(e.touchClip->mediator())) other->destroy();
                break;
            case Reaction::spawn:
                if (spawn) spawn(x(), y());
                break;
            // Ends the touched zone alone, so the being lives on with its other zone.
            case Reaction::endZone: e.touchedClip->destroy(); break;
        }
    }

    Reaction reaction = Reaction::nothing;
    std::function<void(double, double)> spawn;
    int contacts = 0;
};

class CollisionStress : public ZoneScene {
protected:
    void SetUp() override {
        ZoneScene::SetUp();
        // install hands back the rasterizer it replaces, which TearDown restores after the base
        // teardown so that later tests in the process get it again.
        previous = vh::BitmapRasterizer::install(std::make_shared<NoRasterizer>());
    }
    void TearDown() override {
        ZoneScene::TearDown();
        vh::BitmapRasterizer::install(previous);
    }

    vh::Ref<StressBeing> makeBeing(double x, double y) {
        auto b = vh::make<StressBeing>(rng() % 4 == 0);
        b->setX(x);
        b->setY(y);
        if (rng() % 2) zone<EnemWeakCol>(*b, -10, -10, 20, 20);
        else zone<WeakCol>(*b, -10, -10, 20, 20);
        if (rng() % 2) zone<AttackCol>(*b, -12, -12, 24, 24);
        else zone<EnemAttackCol>(*b, -12, -12, 24, 24);
        content->addChild(b);
        b->init();
        // The cast to int comes before the subtraction because rng() is unsigned: a draw of 0 must
        // give -4, not wrap to a huge number. The range is -4 to 4.
        b->vX = static_cast<int>(rng() % 9) - 4;
        b->vY = static_cast<int>(rng() % 9) - 4;
        b->reaction = static_cast<Reaction>(rng() % 6);
        // Runs inside a handler, so the new being is parked in spawned rather than in the test's
        // local lists. The counter lets three spawns through per frame and ignores the rest, which
        // stops chains of spawns from growing without limit.
        b->spawn = [this](double sx, double sy) {
            if (spawnedThisFrame++ < 3) spawned.push_back(makeBeing(sx + 5, sy + 5));
        };
        all.push_back(b);
        return b;
    }

    // Removes a random element by overwriting it with the last one, which avoids shifting the
    // vector but loses its order. Returns null on an empty list, so callers test the result.
    vh::Ref<StressBeing> pick(std::vector<vh::Ref<StressBeing>>& from) {
        if (from.empty()) return nullptr;
        const std::size_t i = rng() % from.size();
        auto b = from[i];
        from[i] = from.back();
        from.pop_back();
        return b;
    }

    std::mt19937 rng{20261227};
    std::shared_ptr<vh::BitmapRasterizer> previous;
    std::vector<vh::WeakRef<StressBeing>> all;
    std::vector<vh::Ref<StressBeing>> spawned;
    int spawnedThisFrame = 0;
};

TEST_F(CollisionStress, ThousandsOfObjectsMadeParkedRevivedAndDestroyed) {
    const int baseClips = CoreClip::clipCount();
    const int baseAvatars = Avatar::avatarCount();
    buildGrid();
    std::vector<vh::Ref<StressBeing>> live, parked;
    int contacts = 0;
    for (int frame = 0; frame < 2000; ++frame) {
        spawnedThisFrame = 0;
        for (int i = 0; i < 3; ++i) live.push_back(makeBeing(rng() % 1000, rng() % 900));
        for (auto& s : spawned) live.push_back(s);
        spawned.clear();
        // Objects ended by handlers leave the lists; parked ones wait for revival.
        std::erase_if(live, [&](const vh::Ref<StressBeing>& b) {
            // The push inside the predicate relies on erase_if testing each element exactly once;
            // otherwise a being could land in parked twice.
            if (b->isInCache && b->registered()) parked.push_back(b);
            return !b->registered() || b->isInCache;
        });
        std::erase_if(parked, [](const vh::Ref<StressBeing>& b) { return !b->registered(); });
        switch (rng() % 5) {
            case 0:
                if (auto b = pick(live)) b->destroy();
                break;
            case 1:
                if (auto b = pick(live)) {
                    b->similiDestroy();
                    parked.push_back(b);
                }
                break;
            case 2:
                if (auto b = pick(parked)) {
                    content->addChild(b);
                    b->setX(rng() % 1000);
                    b->setY(rng() % 900);
                    b->similiInit();
                    live.push_back(b);
                }
                break;
            case 3:
                if (auto b = pick(parked)) {
                    content->addChild(b);
                    b->init();
                    live.push_back(b);
                }
                break;
            default: break;
        }
        for (auto& b : live)
            if (b->x() < -50 || b->x() > 1050 || b->y() < -50 || b->y() > 950) b->vX = -b->vX, b->vY = -b->vY;
        // True at frames 699 and 1399. Contacts are summed before the lists are cleared, and
        // beings gone by then are not counted, so the total is a lower bound. The grid must be
        // rebuilt because purge leaves the engine without one.
        if (frame % 700 == 699) {
            for (auto& b : live) contacts += b->contacts;
            live.clear();
            parked.clear();
            CoreClip::destroyAll();
            CollisionsManager::purge();
            EXPECT_EQ(CoreClip::clipCount(), baseClips);
            EXPECT_EQ(CollisionsManager::instance().registeredCount(), 0u);
            buildGrid();
        }
        pass();
    }
    live.clear();
    parked.clear();
    spawned.clear();
    CoreClip::destroyAll();
    CollisionsManager::purge();
    CoreClip::releaseEnded();
    // The loop itself makes 3 x 2000 = 6000 beings, so a larger total proves that handlers spawned
    // some too.
    EXPECT_GT(all.size(), 6000u);
    EXPECT_GT(contacts, 0);
    EXPECT_EQ(CoreClip::clipCount(), baseClips);
    EXPECT_EQ(Avatar::avatarCount(), baseAvatars);
    EXPECT_EQ(CollisionsManager::instance().registeredCount(), 0u);
    EXPECT_TRUE(CollisionsManager::instance().listMove.empty());
    EXPECT_TRUE(CollisionsManager::instance().listList.empty());
    // A reference cycle or a forgotten strong reference would show up here as a weak reference
    // that has not expired.
    std::size_t alive = 0;
    for (auto& w : all) alive += !w.expired();
    EXPECT_EQ(alive, 0u);
}

}  // namespace
}  // namespace varnholt::testing
