#pragma once

#include <string>

#include "game/display/avatarizer/Avatar.h"
#include "platform/core/Ref.h"

namespace varnholt {

// What the avatarized beings add to their base: with `avatarized` on at init, the object is
// drawn by a bitmap avatar just below it, its own picture hidden, and its visibility (as
// seen through the game object's setVisible and visible) is the avatar's. Parking takes the
// avatar out of the display tree with the object, reviving puts it back below the object
// (which must be back in its container first), and destroy ends it.
template <class Base>
class Avatarized : public Base {
public:
    void setVisible(bool value) override {
        if (avatar) avatar->vh::DisplayObject::setVisible(value);
        else Base::setVisible(value);
    }
    bool visible() const override { return avatar ? avatar->vh::DisplayObject::visible() : Base::visible(); }

    void similiDestroy() override {
        if (avatar) avatar->similiDestroy();
        Base::similiDestroy();
    }
    void similiInit() override {
        if (avatar) avatar->similiInit();
        Base::similiInit();
    }
    void destroy() override {
        Base::destroy();
        avatar.reset();
    }

protected:
    // Shows the object's own picture, whatever the avatar shows.
    virtual void makeVisible() { vh::DisplayObject::setVisible(true); }

    // The first step of init: makes the avatar if the switch is on. An avatar left from an
    // earlier init is ended first, so no stale copy stays on screen. An object without a
    // container gets no avatar (the avatar reports it) and keeps drawing itself.
    void initAvatar(const std::string& keySuffix, bool isStatic) {
        if (!avatarized) return;
        if (avatar) avatar->destroy();
        avatar.reset();
        auto made = vh::make<Avatar>();
        if (!made->init(*this, keySuffix, isStatic)) return;
        avatar = std::move(made);
        vh::DisplayObject::setVisible(false);
    }

    bool avatarized = false;
    vh::Ref<Avatar> avatar;
};

}  // namespace varnholt
