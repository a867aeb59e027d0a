/*
 * Checks that the collision engine's lists of zones keep their order while zones end, are
 * deactivated, move between cells and arrive. Each test fills a grid with owners, keeps its own
 * record of the order the zones should have, and compares it with the engine's lists or with the
 * contacts heard. The expected order is worked out beside the engine, so a zone lost, doubled or
 * swapped shows as a difference. Several checks run before pass() as well as after it, because the
 * moving and listening lists may hold null slots until a pass has run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/collisionEngine/ZoneScene.h"

namespace varnholt::testing {
namespace {

using ZoneLists = ZoneScene;

// Drops the null slots, so that a list can be compared before a pass has closed its gaps. After a
// pass the tests compare the lists without it, which also proves that no null is left.
std::vector<CollisionClip*> live(const std::vector<CollisionClip*>& list) {
    std::vector<CollisionClip*> out;
    for (CollisionClip* z : list)
        if (z) out.push_back(z);
    return out;
}

// Keeps the relative order of the entries. Nulls are not skipped here, and the predicates used
// below dereference their argument, so the list passed in must hold none.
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
    // The owners stand 60 to a row, one per 80 by 80 cell: i = 61 gives (120, 120), whose 30 wide
    // zones end at 150, before the cell edge at 160. The last, i = 2999, stands at (4760, 3960),
    // still inside the grid.
    for (int i = 0; i < 3000; ++i) {
        auto o = owner(40 + (i % 60) * 80, 40 + (i / 60) * 80);
        zones.push_back(zone<EnemWeakCol>(*o, 0, 0, 30, 30));
        zones.push_back(zone<AttackCol>(*o, 0, 0, 30, 30));
        owners.push_back(o);
    }
    ASSERT_EQ(m.registeredCount(), 6000u);
    // Copies taken while every zone is in. The raw pointers stay valid after owners end because
    // the zones vector holds a reference to each.
    const std::vector<CollisionClip*> listening = m.listList;
    const std::vector<CollisionClip*> moving = m.listMove;

    // Every third owner ends, some deactivated ones leave only the moved list: the others
    // keep their order in both lists, as seen by the pass.
    std::vector<bool> ended(owners.size()), parked(owners.size());
    // The first test wins: owner 21 is a multiple of both 3 and 7 and ends, while 7 and 14 are
    // only deactivated. That makes 1,000 ended owners and 286 deactivated ones.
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
    // A zone whose parent is not one of the owners gets owners.size(), an index past the end that
    // survives() counts as gone.
    auto indexOf = [&](CollisionClip* z) {
        auto it = ownerIndex.find(z->parent());
        return it == ownerIndex.end() ? owners.size() : it->second;
    };
    // The flag is captured by value because the inner lambda is used after this call has returned;
    // the rest are locals of the test and may be captured by reference.
    auto survives = [&](bool alsoParked) {
        return [&, alsoParked](CollisionClip* z) {
            if (!z->inEngine()) return false;
            const std::size_t i = indexOf(z);
            return i < owners.size() && !ended[i] && (alsoParked || !parked[i]);
        };
    };
    EXPECT_EQ(live(m.listList), keptOf(listening, survives(true)));
    EXPECT_EQ(live(m.listMove), keptOf(moving, survives(false)));
    // The counts must leave out the null slots, even before a pass has removed them.
    EXPECT_EQ(m.listeningCount(), live(m.listList).size());
    EXPECT_EQ(m.movingCount(), live(m.listMove).size());
    pass();
    EXPECT_EQ(m.listList, keptOf(listening, survives(true)));
    EXPECT_EQ(m.listMove, keptOf(moving, survives(false)));

    // The end of the run.
    owners.clear();
    // The zones vector still holds its references here, so the lists must empty because the zones
    // leave the engine, not because they are freed.
    CoreClip::destroyAll();
    EXPECT_TRUE(m.listList.empty());
    EXPECT_TRUE(m.listMove.empty());
    EXPECT_EQ(m.registeredCount(), 0u);
    for (auto& column : m.mainVector)
        for (auto& cell : column)
            for (auto& list : cell.channels) EXPECT_TRUE(list.empty());
}

TEST_F(ZoneLists, ListsChangedInPlaceStayInTheOrderOfFiling) {
    // Zones walk across cells, end and arrive for many passes, so that their cell lists are
    // changed in place, outgrow their room and are laid out again many times. Every list must
    // hold exactly the zones of its channel filed in its cell, in the order they were last
    // filed: new zones as they register, and before each pass the moving zones whose cells
    // changed, in the order of the moving list.
    const double width = 1600, height = 1200;
    buildGrid(width, height);
    auto& m = CollisionsManager::instance();
    std::mt19937 rng(20261228);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    std::vector<vh::Ref<ZoneOwner>> owners;
    std::vector<CollisionClip*> filed;  // in the order of filing
    auto spawn = [&] {
        auto o = owner(uniform(0, width), uniform(0, height));
        o->record = false;
        filed.push_back(zone<EnemWeakCol>(*o, -20, -20, 40, 40).get());
        filed.push_back(zone<AttackCol>(*o, -15, -25, 30, 50).get());
        owners.push_back(o);
    };
    // Tells whether a zone now covers other cells than those it was last filed in, held in lBds.
    // With cells 80 wide, a zone from 170 to 210 lies in column 2 alone; moved to 130 to 170 it
    // covers columns 1 and 2. Integer division rounds toward zero, so a left edge of -20 still
    // counts as column 0.
    auto crossed = [](const CollisionClip& z) {
        const vh::DisplayObject* o = z.parent();
        const int cw = CollisionsManager::cellWidth, ch = CollisionsManager::cellHeight;
        const int left = static_cast<int>(o->x() + z.globalD_value_X);
        const int top = static_cast<int>(o->y() + z.globalD_value_Y);
        const int right = left + z.mWidth + z.globalD_value_W, bottom = top + z.mHeight + z.globalD_value_H;
        return left / cw != z.lBds.x || right / cw != z.lBds.right || top / ch != z.lBds.y ||
               bottom / ch != z.lBds.bottom;
    };
    const std::vector<std::string>& channels = CollisionsManager::collisionChannels;
    for (int i = 0; i < 300; ++i) spawn();
    for (int frame = 0; frame < 60; ++frame) {
        for (auto& o : owners) {
            o->setX(std::clamp(o->x() + uniform(-30, 30), 0.0, width));
            o->setY(std::clamp(o->y() + uniform(-30, 30), 0.0, height));
        }
        for (int i = 0; i < 4; ++i) {
            const std::size_t k = rng() % owners.size();
            // Must come before destroy(): the zones are found through their parent, and their raw
            // pointers must not stay in filed once the owner is gone.
            std::erase_if(filed, [&](CollisionClip* z) { return z->parent() == owners[k].get(); });
            owners[k]->destroy();
            owners.erase(owners.begin() + static_cast<std::ptrdiff_t>(k));
            spawn();
        }
        // Has to run before pass(), which files the zones again and so brings lBds up to date. The
        // null slots belong to zones ended just above. A zone that crossed goes to the back, as if
        // filed anew.
        for (CollisionClip* z : m.listMove) {
            if (!z || !crossed(*z)) continue;
            std::erase(filed, z);
            filed.push_back(z);
        }
        pass();
        std::size_t column = 0, checked = 0;
        for (auto& cells : m.mainVector) {
            for (std::size_t row = 0; row < cells.size(); ++row)
                for (std::size_t c = 0; c < channels.size(); ++c) {
                    // Filtering filed keeps its order, so want is the exact sequence this cell
                    // should list. A zone belongs to the cell if myZone holds the address of that
                    // very cell.
                    std::vector<CollisionClip*> want;
                    for (CollisionClip* z : filed)
                        if (z->channelDispatch == channels[c] &&
                            std::find(z->myZone.begin(), z->myZone.end(), &cells[row]) != z->myZone.end())
                            want.push_back(z);
                    const ZoneList& list = cells[row].channels[c];
                    std::vector<CollisionClip*> got;
                    for (CollisionClip* z : list) got.push_back(z);
                    ASSERT_EQ(got, want)
                        << "frame " << frame << ", cell " << column << "," << row << ", channel " << channels[c];
                    checked += want.size();
                }
            ++column;
        }
        // Counts one entry per zone and cell. Exceeding the number of zones means that some zones
        // lay in several cells, and that the comparisons were not between empty lists.
        ASSERT_GT(checked, filed.size());
    }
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
    // Both end before the first pass, from places between the zones that stay, so the gaps lie in
    // the middle of the arrival order.
    x1->destroy();
    x2->destroy();
    // Any sword but the first is written as 2, so a contact from an ended zone would add a line
    // and fail the comparison.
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
