#include <gtest/gtest.h>

#include <unordered_map>
#include <vector>

#include "game/collisionEngine/ZoneScene.h"

namespace varnholt::testing {
namespace {

using ZoneLists = ZoneScene;

std::vector<CollisionClip*> live(const std::vector<CollisionClip*>& list) {
    std::vector<CollisionClip*> out;
    for (CollisionClip* z : list)
        if (z) out.push_back(z);
    return out;
}

template <class Keep>
std::vector<CollisionClip*> keptOf(const std::vector<CollisionClip*>& list, Keep keep) {
    std::vector<CollisionClip*> out;
    for (CollisionClip* z : list)
        if (keep(z)) out.push_back(z);
    return out;
}

TEST_F(ZoneLists, EndingThousandsOfZonesKeepsTheOrderAndEmptiesEveryList) {
    buildGrid(4800, 4800);
    auto& m = CollisionsManager::instance();
    // 3,000 owners, each with a weak and an attack zone, apart from one another.
    // The zones are held here, so that ended ones can still be asked whether they are in.
    std::vector<vh::Ref<ZoneOwner>> owners;
    std::vector<vh::Ref<CollisionClip>> zones;
    for (int i = 0; i < 3000; ++i) {
        auto o = owner(40 + (i % 60) * 80, 40 + (i / 60) * 80);
        zones.push_back(zone<EnemWeakCol>(*o, 0, 0, 30, 30));
        zones.push_back(zone<AttackCol>(*o, 0, 0, 30, 30));
        owners.push_back(o);
    }
    ASSERT_EQ(m.registeredCount(), 6000u);
    const std::vector<CollisionClip*> listening = m.listList;
    const std::vector<CollisionClip*> moving = m.listMove;

    // Every third owner ends, some deactivated ones leave only the moved list: the others
    // keep their order in both lists, as seen by the pass.
    std::vector<bool> ended(owners.size()), parked(owners.size());
    for (std::size_t i = 0; i < owners.size(); ++i) {
        if (i % 3 == 0) owners[i]->destroy(), ended[i] = true;
        else if (i % 7 == 0) {
            vh::Event off("deactivated");
            owners[i]->dispatchEvent(off);
            parked[i] = true;
        }
    }
    std::unordered_map<const vh::DisplayObject*, std::size_t> ownerIndex;
    for (std::size_t i = 0; i < owners.size(); ++i) ownerIndex[owners[i].get()] = i;
    auto indexOf = [&](CollisionClip* z) {
        auto it = ownerIndex.find(z->parent());
        return it == ownerIndex.end() ? owners.size() : it->second;
    };
    auto survives = [&](bool alsoParked) {
        return [&, alsoParked](CollisionClip* z) {
            if (!z->inEngine()) return false;
            const std::size_t i = indexOf(z);
            return i < owners.size() && !ended[i] && (alsoParked || !parked[i]);
        };
    };
    EXPECT_EQ(live(m.listList), keptOf(listening, survives(true)));
    EXPECT_EQ(live(m.listMove), keptOf(moving, survives(false)));
    EXPECT_EQ(m.listeningCount(), live(m.listList).size());
    EXPECT_EQ(m.movingCount(), live(m.listMove).size());
    pass();
    EXPECT_EQ(m.listList, keptOf(listening, survives(true)));
    EXPECT_EQ(m.listMove, keptOf(moving, survives(false)));

    // The end of the run.
    owners.clear();
    CoreClip::destroyAll();
    EXPECT_TRUE(m.listList.empty());
    EXPECT_TRUE(m.listMove.empty());
    EXPECT_EQ(m.registeredCount(), 0u);
    for (auto& column : m.mainVector)
        for (auto& cell : column)
            for (auto& list : cell.channels) EXPECT_TRUE(list.empty());
}

TEST_F(ZoneLists, ZonesEndedBetweenOthersChangeNoDeliveryOrder) {
    buildGrid();
    std::vector<std::string> order;
    auto first = owner(300, 300);
    zone<EnemWeakCol>(*first, 0, 0, 20, 20);
    auto x1 = owner(300, 300);
    zone<AttackCol>(*x1, 0, 0, 20, 20);
    auto a1 = owner(300, 300);
    auto sword1 = zone<AttackCol>(*a1, 0, 0, 20, 20);
    auto x2 = owner(300, 300);
    zone<AttackCol>(*x2, 0, 0, 20, 20);
    auto a2 = owner(300, 300);
    zone<AttackCol>(*a2, 0, 0, 20, 20);
    x1->destroy();
    x2->destroy();
    first->onHeard = [&](TouchEvent& e) { order.push_back(e.touchClip == sword1.get() ? "first<-1" : "first<-2"); };
    a1->onHeard = [&](TouchEvent&) { order.push_back("a1"); };
    a2->onHeard = [&](TouchEvent&) { order.push_back("a2"); };
    pass();
    EXPECT_EQ(order, (std::vector<std::string>{"first<-1", "first<-2", "a1", "a2"}));
    EXPECT_TRUE(x1->heard.empty());
    EXPECT_TRUE(x2->heard.empty());
}

}  // namespace
}  // namespace varnholt::testing
