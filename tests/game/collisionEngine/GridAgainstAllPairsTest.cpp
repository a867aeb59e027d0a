#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "game/collisionEngine/ZoneScene.h"

namespace varnholt::testing {
namespace {

using GridAgainstAllPairs = ZoneScene;

using Pair = std::pair<const CollisionClip*, const CollisionClip*>;  // (receiving zone, other zone)

struct Body {
    vh::Ref<ZoneOwner> owner;
    std::vector<CollisionClip*> zones;
};

// The contacts of one pass by brute force over every pair of zones, with the pass's rules:
// a listening zone that is switched on meets every other switched-on zone of a channel it
// listens to whose stage box overlaps its own, unless both are drawn in one owner and one of
// them keeps off its owner's zones. Each pair gives both zones one contact.
std::set<Pair> allPairs(const std::vector<Body>& bodies) {
    std::vector<CollisionClip*> zones;
    for (const Body& b : bodies)
        for (CollisionClip* z : b.zones)
            if (z->inEngine()) zones.push_back(z);
    std::set<Pair> out;
    for (CollisionClip* z : zones) {
        if (!(z->alpha() > 0.5)) continue;
        for (CollisionClip* o : zones) {
            if (o == z || !(o->alpha() > 0.5)) continue;
            if (std::find(z->channelsListen.begin(), z->channelsListen.end(), o->channelDispatch) ==
                z->channelsListen.end())
                continue;
            if (o->parent() == z->parent() && (!o->canColParent || !z->canColParent)) continue;
            if (!z->getBounds(nullptr).intersects(o->getBounds(nullptr))) continue;
            out.insert({z, o});
            out.insert({o, z});
        }
    }
    return out;
}

TEST_F(GridAgainstAllPairs, SeededSceneChangingBetweenAndDuringPassesMeetsTheSameContacts) {
    const double width = 1600, height = 1200;
    buildGrid(width, height);
    std::mt19937 rng(20261227);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    auto chance = [&](double p) { return uniform(0, 1) < p; };

    std::vector<Body> bodies;
    std::set<const CollisionClip*> disturbed;
    std::set<Pair> delivered, expected;
    int handled = 0;

    // Three kinds of body: a knight's sword and weak spot, a monster's claw and weak spot, and
    // two zones of one channel that may meet each other in their own owner.
    std::function<void()> spawn = [&] {
        Body b;
        b.owner = owner(uniform(60, width - 60), uniform(60, height - 60));
        b.owner->record = false;
        switch (rng() % 3) {
            case 0:
                b.zones.push_back(zone<EnemWeakCol>(*b.owner, -20, -20, 40, 40).get());
                b.zones.push_back(zone<AttackCol>(*b.owner, -15, -25, 30, 50).get());
                break;
            case 1:
                b.zones.push_back(zone<WeakCol>(*b.owner, -25, -10, 50, 30).get());
                b.zones.push_back(zone<EnemAttackCol>(*b.owner, -10, -30, 20, 60).get());
                break;
            default:
                for (int i = 0; i < 2; ++i) {
                    auto z = vh::make<CollisionClip>();
                    z->channelDispatch = "hitChannel";
                    z->channelsListen = {"hitChannel"};
                    z->material = false;
                    z->mayMove = true;
                    auto box = vh::make<vh::Shape>();
                    box->graphics().beginFill(0);
                    box->graphics().drawRect(0, 0, 100, 100);
                    z->addChild(box);
                    z->setX(-30 + 25 * i);
                    z->setY(-20);
                    z->setScaleX(0.3);
                    z->setScaleY(0.35);
                    b.owner->addChild(z);
                    b.zones.push_back(z.get());
                }
        }
        // Handlers of the delivery move their owner, end the other zone's owner or bring a
        // new body in; contacts of the zones they disturb may then be dropped.
        ZoneOwner* self = b.owner.get();
        self->onHeard = [&, self](TouchEvent& e) {
            ++handled;
            const Pair p{e.touchedClip, e.touchClip};
            EXPECT_TRUE(expected.count(p)) << "a contact the brute force did not find";
            EXPECT_TRUE(delivered.insert(p).second) << "a contact delivered twice in one pass";
            EXPECT_TRUE(e.touchedClip->getBounds(nullptr).intersects(e.touchClip->getBounds(nullptr)));
            const double roll = uniform(0, 1);
            if (roll < 0.04) {
                for (Body& o : bodies)
                    if (o.owner.get() == self)
                        for (CollisionClip* z : o.zones) disturbed.insert(z);
                self->setX(std::clamp(self->x() + uniform(-40, 40), 60.0, width - 60));
            } else if (roll < 0.06) {
                if (auto other = e.touchClip->mediator()) {
                    for (Body& o : bodies)
                        if (o.owner.get() == other.get())
                            for (CollisionClip* z : o.zones) disturbed.insert(z);
                    static_cast<CoreClip*>(other.get())->destroy();
                }
            } else if (roll < 0.08) {
                spawn();
            }
        };
        bodies.push_back(std::move(b));
    };

    for (int i = 0; i < 160; ++i) spawn();
    int checkedPairs = 0;
    for (int frame = 0; frame < 60; ++frame) {
        // Between passes: everyone walks (across cells), a few zones switch off or on, a few
        // bodies end and a few arrive.
        for (Body& b : bodies) {
            if (b.owner->ended()) continue;
            b.owner->setX(std::clamp(b.owner->x() + uniform(-9, 9), 60.0, width - 60));
            b.owner->setY(std::clamp(b.owner->y() + uniform(-9, 9), 60.0, height - 60));
            if (chance(0.03)) b.zones[rng() % b.zones.size()]->setAlpha(chance(0.5) ? 0.2 : 1);
        }
        for (int i = 0; i < 3; ++i) {
            Body& b = bodies[rng() % bodies.size()];
            if (!b.owner->ended()) b.owner->destroy();
        }
        for (int i = 0; i < 3; ++i) spawn();
        std::erase_if(bodies, [](const Body& b) { return b.owner->ended(); });

        expected = allPairs(bodies);
        delivered.clear();
        disturbed.clear();
        pass();
        for (const Pair& p : expected) {
            if (disturbed.count(p.first) || disturbed.count(p.second)) continue;
            EXPECT_TRUE(delivered.count(p)) << "frame " << frame << ": a contact the pass missed";
            ++checkedPairs;
        }
        std::erase_if(bodies, [](const Body& b) { return b.owner->ended(); });
    }
    // The scene was busy enough to mean something.
    EXPECT_GT(checkedPairs, 1000);
    EXPECT_GT(handled, 1000);
}

}  // namespace
}  // namespace varnholt::testing
