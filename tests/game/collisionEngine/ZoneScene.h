#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/collisionEngine/CollisionsManager.h"
#include "game/collisionEngine/colClips/AttackCol.h"
#include "game/collisionEngine/colClips/CollisionClip.h"
#include "game/collisionEngine/colClips/EnemAttackCol.h"
#include "game/collisionEngine/colClips/EnemWeakCol.h"
#include "game/collisionEngine/colClips/WeakCol.h"
#include "game/display/avatarizer/Bitmapifier.h"
#include "game/display/framer/FrameMaster.h"
#include "game/platformerBasics/CoreClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace varnholt::testing {

// A game object that records the contacts it hears on the four channels of the game.
class ZoneOwner : public CoreClip {
public:
    struct Heard {
        std::string type;
        CollisionClip* touchClip;
        CollisionClip* touchedClip;
    };

    ZoneOwner() {
        for (const char* ch : {"weak", "attackCol", "enemAttackCol", "hitChannel", "c1", "c2", "c3", "c4"})
            addCollisionListener(ch, &ZoneOwner::onTouch);
    }

    void onTouch(TouchEvent& e) {
        ++contacts;
        if (record) heard.push_back({e.type(), e.touchClip, e.touchedClip});
        if (onHeard) onHeard(e);
    }

    std::vector<Heard> heard;
    int contacts = 0;
    bool record = true;
    std::function<void(TouchEvent&)> onHeard;
};

// A stage with the level's content, a scheduler of its own and a clean collision engine
// using the game's channels. Zones are unit boxes drawn by code, placed in their owners.
class ZoneScene : public ::testing::Test {
protected:
    void SetUp() override {
        fm = vh::make<FrameMaster>();
        Bitmapifier::instance().attachTo(*fm);
        CollisionsManager::purge();
        CollisionsManager::cellWidth = 80;
        CollisionsManager::cellHeight = 80;
        CollisionsManager::collisionChannels = {"enemAttackCol", "weak", "attackCol", "hitChannel"};
        stage = vh::make<vh::Stage>();
        content = vh::make<vh::Sprite>();
        stage->addChild(content);
    }

    void TearDown() override {
        CoreClip::destroyAll();
        CollisionsManager::purge();
        CoreClip::releaseEnded();
        CollisionsManager::cellWidth = 100;
        CollisionsManager::cellHeight = 100;
        CollisionsManager::collisionChannels.clear();
    }

    void buildGrid(double width = 1000, double height = 900) { CollisionsManager::createGrid(content.get(), width, height); }

    // An owner at (x, y) in the level's content, initialised.
    vh::Ref<ZoneOwner> owner(double x, double y, bool place = true) {
        auto o = vh::make<ZoneOwner>();
        o->setX(x);
        o->setY(y);
        if (place) content->addChild(o);
        o->init();
        return o;
    }

    // A zone of kind Z covering (x, y, w, h) in its owner's coordinates.
    template <class Z>
    static vh::Ref<Z> zone(vh::DisplayObjectContainer& owner, double x, double y, double w, double h) {
        auto z = vh::make<Z>();
        auto box = vh::make<vh::Shape>();
        box->graphics().beginFill(0xff0000);
        box->graphics().drawRect(0, 0, 100, 100);
        box->graphics().endFill();
        z->addChild(box);
        z->setX(x);
        z->setY(y);
        z->setScaleX(w / 100);
        z->setScaleY(h / 100);
        owner.addChild(z);
        return z;
    }

    void pass(int frames = 1) {
        for (int i = 0; i < frames; ++i) fm->onFrame();
    }

    vh::Ref<FrameMaster> fm;
    vh::Ref<vh::Stage> stage;
    vh::Ref<vh::Sprite> content;
};

}  // namespace varnholt::testing
