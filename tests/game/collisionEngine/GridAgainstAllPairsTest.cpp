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

// The pairs of one pass as a plain walk of listList finds them: each listening zone that is
// switched on, in listList order, looks in each of its cells (in the order it was filed in
// them) at the lists of the channels it listens to, the last listened channel first and the
// latest filed zone first, and meets every other switched-on zone there whose box overlaps
// its own, unless both are drawn in one owner and one of them keeps off its owner's zones.
std::vector<Pair> listListWalk(CollisionsManager& m) {
    const auto& channels = CollisionsManager::collisionChannels;
    std::vector<Pair> out;
    (void)m.mainVector.begin();  // lays the lists out, so that they are current
    for (CollisionClip* z : m.listList) {
        if (!z || !z->inEngine() || !(z->alpha() > 0.5)) continue;
        const vh::Rectangle box = z->getBounds(nullptr);
        for (CollisionCell* cell : z->myZone) {
            for (auto ch = z->channelsListen.rbegin(); ch != z->channelsListen.rend(); ++ch) {
                const auto at = std::find(channels.begin(), channels.end(), *ch);
                if (at == channels.end()) continue;
                const ZoneList& list = cell->channels[at - channels.begin()];
                for (std::size_t k = list.size(); k-- > 0;) {
                    CollisionClip* o = list.data()[k].clip;
                    if (o == z || !(o->alpha() > 0.5)) continue;
                    if (o->parent() == z->parent() && (!o->canColParent || !z->canColParent)) continue;
                    if (box.intersects(o->getBounds(nullptr))) out.push_back({z, o});
                }
            }
        }
    }
    return out;
}

TEST_F(GridAgainstAllPairs, PairsAreRecordedInTheOrderOfAWalkOfListListWhateverTheirPlaceInSpace) {
    // Cells smaller than the zones (each zone in up to a dozen cells) and of the game's size.
    for (const int cell : {80, 23}) {
        SCOPED_TRACE(cell);
        CoreClip::destroyAll();
        CoreClip::releaseEnded();
        CollisionsManager::cellWidth = CollisionsManager::cellHeight = cell;
        const double width = 1500, height = 1100;
        buildGrid(width, height);
        CollisionsManager& manager = CollisionsManager::instance();
        std::mt19937 rng(7 + cell);
        auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };

        std::vector<vh::Ref<ZoneOwner>> owners;
        std::vector<std::function<void()>> later;
        // A moving zone of its own channels, set before it arrives.
        auto custom = [](ZoneOwner& o, double x, double y, double w, double h, const char* channel,
                         std::vector<std::string> listen, bool meetsOwn) {
            auto z = vh::make<CollisionClip>();
            z->channelDispatch = channel;
            z->channelsListen = std::move(listen);
            z->material = false;
            z->mayMove = true;
            z->canColParent = meetsOwn;
            auto box = vh::make<vh::Shape>();
            box->graphics().beginFill(0);
            box->graphics().drawRect(0, 0, w, h);
            z->addChild(box);
            z->setX(x);
            z->setY(y);
            o.addChild(z);
        };
        // Bodies arrive at random places, so listList's order is unrelated to the grid's. One in
        // three has a zone listening to two channels, and one in three two zones of one channel
        // that meet each other.
        std::function<void()> spawn = [&] {
            auto o = owner(uniform(40, width - 40), uniform(40, height - 40));
            o->record = false;
            switch (rng() % 3) {
                case 0:
                    zone<EnemWeakCol>(*o, -20, -20, 40, 40);
                    zone<AttackCol>(*o, -15, -25, 30, 50);
                    break;
                case 1:
                    custom(*o, -25, -10, 50, 30, "weak", {"enemAttackCol", "hitChannel"}, false);
                    zone<EnemAttackCol>(*o, -10, -30, 20, 60);
                    break;
                default:
                    for (int i = 0; i < 2; ++i)
                        custom(*o, -30 + 25 * i, -20, 30, 35, "hitChannel", {"hitChannel"}, i == 0 || rng() % 2);
            }
            ZoneOwner* self = o.get();
            // Handlers move their own body, end another or bring one in, once the pass's pairs
            // are compared (done in the delivery, it would change what the walk reads).
            self->onHeard = [&, self](TouchEvent& e) {
                const double roll = uniform(0, 1);
                if (roll < 0.03)
                    later.push_back([&, self] { self->setX(std::clamp(self->x() + uniform(-30, 30), 40.0, width - 40)); });
                else if (roll < 0.05) {
                    if (auto other = e.touchClip->mediator())
                        later.push_back([other] { static_cast<CoreClip*>(other.get())->destroy(); });
                } else if (roll < 0.07)
                    later.push_back(spawn);
            };
            owners.push_back(o);
        };
        for (int i = 0; i < 150; ++i) spawn();

        std::size_t compared = 0;
        for (int frame = 0; frame < 40; ++frame) {
            std::erase_if(owners, [](const vh::Ref<ZoneOwner>& o) { return o->ended(); });
            for (auto& o : owners) {
                o->setX(std::clamp(o->x() + uniform(-12, 12), 40.0, width - 40));
                o->setY(std::clamp(o->y() + uniform(-12, 12), 40.0, height - 40));
                if (rng() % 40 == 0 && o->numChildren())
                    o->getChildAt(static_cast<int>(rng() % o->numChildren()))->setAlpha(rng() % 2 ? 0.2 : 1);
            }
            for (int i = 0; i < 4; ++i)
                if (!owners.empty()) owners[rng() % owners.size()]->destroy();
            for (int i = 0; i < 4; ++i) spawn();
            pass();
            // Nothing has changed since the search: the walk reads what it read.
            const std::vector<Pair> expected = listListWalk(manager);
            std::vector<Pair> recorded;
            for (const auto& p : manager.lastPairs()) recorded.push_back({p.zone, p.other});
            ASSERT_EQ(recorded, expected) << "frame " << frame;
            compared += expected.size();
            for (auto& act : std::exchange(later, {})) act();
        }
        // Busy enough to mean something.
        EXPECT_GT(compared, 1000u);
        CollisionsManager::purge();
    }
}

}  // namespace
}  // namespace varnholt::testing

