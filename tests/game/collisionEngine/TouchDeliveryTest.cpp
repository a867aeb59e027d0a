#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "game/collisionEngine/ZoneScene.h"

namespace varnholt::testing {
namespace {

// Owners whose hearing of their zones' contacts switches on and off between passes, from
// inside their own and other owners' handlers, and through new owners, in one of two ways:
// by adding and removing their touch listeners (what delivery may skip when nobody listens),
// or with listeners registered throughout that record only while the owner "hears" (the
// plain dispatch to every owner). Both must hear the same contacts in the same order.
class Hearer : public CoreClip {
public:
    static constexpr const char* CHANNELS[] = {"weak", "attackCol"};
    struct Log {
        std::vector<std::string> lines;
        std::mt19937 rng{11};
        std::vector<Hearer*> all;
        bool byListeners = true;
    };

    Hearer(Log& log, int index) : log_(log), index_(index) {}

    void init() override {
        CoreClip::init();
        if (!log_.byListeners) listen(true);
    }

    bool hears() const { return hears_; }
    void setHearing(bool on) {
        if (on == hears_) return;
        hears_ = on;
        if (log_.byListeners) listen(on);
    }

private:
    void listen(bool on) {
        for (const char* ch : CHANNELS) {
            const std::string type = TouchEvent::MY_TYPE + ch;
            if (on) addEventListener(type, this, &Hearer::onTouch);
            else removeEventListener(type, this, &Hearer::onTouch);
        }
    }

    void onTouch(TouchEvent& e) {
        if (!hears_) return;
        auto* other = dynamic_cast<Hearer*>(e.touchClip->mediator().get());
        log_.lines.push_back(std::to_string(index_) + " " + e.type() + " from " + (other ? std::to_string(other->index_) : "?"));
        // Now and then the handler switches the hearing of another owner or its own, or ends
        // another owner (whose zones may still have contacts queued).
        std::uniform_int_distribution<int> pick(0, static_cast<int>(log_.all.size()) - 1), what(0, 9);
        const int w = what(log_.rng);
        Hearer* h = log_.all[pick(log_.rng)];
        if (w < 3) h->setHearing(!h->hears());
        else if (w == 3) setHearing(false);
        else if (w == 4 && h != this && !h->ended()) h->destroy();
    }

    Log& log_;
    int index_;
    bool hears_ = false;
};

class TouchDelivery : public ZoneScene {
protected:
    std::vector<std::string> runScene(bool byListeners);
};

std::vector<std::string> TouchDelivery::runScene(bool byListeners) {
    Hearer::Log log;
    log.byListeners = byListeners;
    std::vector<vh::Ref<Hearer>> owners;
    std::mt19937 place(5);
    std::uniform_real_distribution<double> coord(0, 400);
    for (int i = 0; i < 40; ++i) {
        auto o = vh::make<Hearer>(log, i);
        o->setX(coord(place));
        o->setY(coord(place));
        content->addChild(o);
        o->init();
        zone<EnemWeakCol>(*o, 0, 0, 60, 60);
        zone<AttackCol>(*o, 10, 10, 50, 50);
        owners.push_back(o);
        log.all.push_back(o.get());
    }
    std::uniform_int_distribution<int> who(0, 39), step(-30, 30);
    for (int frame = 0; frame < 60; ++frame) {
        // Between passes: a few owners switch, and a few move.
        for (int k = 0; k < 3; ++k) {
            Hearer& h = *owners[who(log.rng)];
            h.setHearing(!h.hears());
        }
        for (int k = 0; k < 8; ++k) {
            Hearer& h = *owners[who(log.rng)];
            h.setX(h.x() + step(log.rng));
            h.setY(h.y() + step(log.rng));
        }
        // A zone moved to a new owner that hears: its contacts are heard from this pass on.
        if (frame == 20) {
            Hearer& from = *owners[7];
            Hearer& to = *owners[8];
            to.setHearing(true);
            for (int c = 0; c < from.numChildren(); ++c)
                if (auto* z = dynamic_cast<CollisionClip*>(from.getChildAt(c).get())) z->setMediator(to.self());
        }
        pass();
        log.lines.push_back("-- pass " + std::to_string(frame));
    }
    for (auto& o : owners)
        if (!o->ended()) o->destroy();
    return log.lines;
}

TEST_F(TouchDelivery, OwnersThatStartOrStopListeningHearWhatAPlainDispatchGives) {
    buildGrid(500, 500);
    const std::vector<std::string> plain = runScene(false);
    TearDown();
    SetUp();
    buildGrid(500, 500);
    const std::vector<std::string> switched = runScene(true);
    // The scene is busy enough to mean something: many contacts heard, in many passes.
    std::size_t heard = 0;
    for (const std::string& l : plain) heard += l.rfind("--", 0) != 0;
    EXPECT_GT(heard, 200u);
    EXPECT_EQ(switched, plain);
}

// A zone whose owner hears nothing is handed to an owner that has listened all along (no
// listener is added in between): the new owner hears the zone's contacts from the next pass.
TEST_F(TouchDelivery, AZoneHandedFromADeafOwnerToAListeningOneIsHeardThere) {
    buildGrid();
    auto listener = owner(600, 600);
    auto deaf = vh::make<CoreClip>();
    deaf->setX(300);
    deaf->setY(300);
    content->addChild(deaf);
    deaf->init();
    auto spot = zone<EnemWeakCol>(*deaf, 0, 0, 20, 20);
    auto shooter = owner(300, 300);
    auto sword = zone<AttackCol>(*shooter, 0, 0, 20, 20);
    pass(2);
    ASSERT_EQ(shooter->heard.size(), 2u);
    spot->setMediator(listener);
    pass();
    ASSERT_EQ(listener->heard.size(), 1u);
    EXPECT_EQ(listener->heard[0].touchClip, sword.get());
    EXPECT_EQ(listener->heard[0].touchedClip, spot.get());
}

// Zones deliver in the order they arrived, whatever the order in which the search noted them
// and however far apart their arrivals lie (zones that came and went in between).
TEST_F(TouchDelivery, DeliveryFollowsArrivalAcrossWideGapsOfArrivals) {
    for (int gap : {0, 300, 3000, 5000}) {
        SCOPED_TRACE("zones arrived between: " + std::to_string(gap));
        SetUp();
        buildGrid();
        std::map<const CollisionClip*, int> rank;
        std::vector<int> delivered;
        std::vector<vh::Ref<ZoneOwner>> owners;
        std::mt19937 rng(3);
        std::uniform_real_distribution<double> at(100, 260);
        auto add = [&](bool weak) {
            auto o = owner(at(rng), at(rng));
            CollisionClip* z = weak ? static_cast<CollisionClip*>(zone<EnemWeakCol>(*o, 0, 0, 40, 40).get())
                                    : zone<AttackCol>(*o, 0, 0, 40, 40).get();
            rank[z] = static_cast<int>(rank.size());
            o->onHeard = [&](TouchEvent& e) { delivered.push_back(rank.at(e.touchedClip)); };
            owners.push_back(o);
        };
        auto comeAndGo = [&](int count) {
            auto o = owner(900, 800);
            for (int i = 0; i < count; ++i) zone<WeakCol>(*o, 0, 0, 5, 5)->destroy();
            o->destroy();
        };
        // Swords arrive first, then (after the gap) the weak zones that find them, then more
        // swords after another gap: the search notes each weak zone before its swords.
        for (int i = 0; i < 12; ++i) add(false);
        comeAndGo(gap);
        for (int i = 0; i < 12; ++i) add(true);
        comeAndGo(gap);
        for (int i = 0; i < 12; ++i) add(false);
        pass();
        // Each zone's contacts come together; the zones come in the order of their arrival.
        delivered.erase(std::unique(delivered.begin(), delivered.end()), delivered.end());
        EXPECT_GT(delivered.size(), 20u);
        EXPECT_TRUE(std::is_sorted(delivered.begin(), delivered.end()));
        EXPECT_EQ(std::adjacent_find(delivered.begin(), delivered.end()), delivered.end());
        TearDown();
    }
}

}  // namespace
}  // namespace varnholt::testing
