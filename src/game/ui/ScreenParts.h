#pragma once

#include <iostream>
#include <string>

#include "platform/core/Event.h"
#include "platform/display/DisplayObjectContainer.h"

namespace varnholt {

// How the menus' code meets their drawings: named parts looked up once when a screen is
// built, and clicks told apart by the part they landed on.
class ScreenParts {
public:
    // The child `name` of `owner` as T; null, with a line on stderr naming the screen and
    // the part, when the drawing lacks it (the screen then works without that part).
    template <class T>
    static vh::Ref<T> find(const vh::DisplayObjectContainer& owner, const char* screen, const std::string& name) {
        auto part = owner.getChild<T>(name);
        if (!part) std::cerr << "ui: " << screen << ": the drawing has no part \"" << name << "\" of the expected kind\n";
        return part;
    }

    // Whether a pointer event landed on `part` or on something inside it.
    static bool hit(const vh::Event& e, const vh::DisplayObject* part) {
        if (!part) return false;
        for (auto* o = dynamic_cast<const vh::DisplayObject*>(e.target()); o; o = o->parent())
            if (o == part) return true;
        return false;
    }

    // Takes `object` from its parent, if it has one.
    static void detach(vh::DisplayObject& object) {
        if (auto* p = object.parent()) p->removeChild(&object);
    }

    // Shows a drawn button as pressable or not: a locked one takes no pointer and is dimmed.
    static void setLocked(vh::DisplayObject* button, bool locked);
};

}  // namespace varnholt
