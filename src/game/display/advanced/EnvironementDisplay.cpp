/*
 * Puts a display where a world stood in the tree, records the world's extents and later takes both
 * apart. wrap() swaps the two in the parent, moves the position over, measures, adds the children
 * and then listens for the destroy-all event. That event ends in destroy(), which is virtual, so a
 * derived kind frees its own data too.
 */
#include "game/display/advanced/EnvironementDisplay.h"

#include "game/BusEvents.h"
#include "game/EvntMed.h"
#include "game/display/advanced/BackgroundAnimClip.h"
#include "platform/timeline/TimelineClip.h"

namespace varnholt {

vh::Ref<EnvironementDisplay> EnvironementDisplay::create(const vh::Ref<vh::DisplayObjectContainer>& world) {
    vh::Ref<EnvironementDisplay> d(new EnvironementDisplay());
    d->wrap(world, false);
    return d;
}

EnvironementDisplay::~EnvironementDisplay() = default;

void EnvironementDisplay::wrap(const vh::Ref<vh::DisplayObjectContainer>& world, bool rendered) {
    m = true;
    displ = world;
    if (!world) return;
    // self() needs an owning Ref, so wrap() runs after construction and not from the constructor.
    auto me = std::static_pointer_cast<EnvironementDisplay>(self());
    if (auto* parent = world->parent()) {
        parent->addChild(me);
        parent->removeChild(world.get());
    }
    setX(world->x());
    setY(world->y());
    world->setX(0);
    world->setY(0);

    if (auto bounds = world->getChildByName("bounds")) {
        addChild(world);
        // The extents include the world's scale: a bounds child at x 10, 200 wide, in a world
        // scaled by 2 gives 20 to 420.
        xMi = bounds->x() * world->scaleX();
        xMa = (bounds->x() + bounds->width()) * world->scaleX();
        yMi = bounds->y() * world->scaleY();
        yMa = (bounds->y() + bounds->height()) * world->scaleY();
        world->removeChild(bounds.get());
    } else {
        vh::Rectangle b = world->getBounds(world.get());
        setBounds(b.left(), b.right(), b.top(), b.bottom());
    }

    if (rendered) {
        // Animated clips stay alive on top of the rendering; everything else is only drawn.
        std::vector<vh::Ref<vh::DisplayObject>> kids = world->children();
        // The loop walks a copy because adding a clip elsewhere takes it out of the world's child
        // list. A clip standing on the "stationary" label counts as still art and stays in the
        // world.
        for (auto& child : kids) {
            if (auto anim = std::dynamic_pointer_cast<BackgroundAnimClip>(child)) {
                addChild(anim);
            } else if (auto clip = std::dynamic_pointer_cast<vh::TimelineClip>(child);
                       clip && clip->totalFrames() > 1 && clip->currentFrameLabel() != "stationary") {
                addChild(BackgroundAnimClip::create(clip));
            }
        }
    } else {
        addChild(world);
    }
    EvntMed::inst().addEventListener(BusEvents::DESTROY_ALL, this, &EnvironementDisplay::onDestroyAll, 0, true);
}

void EnvironementDisplay::setBounds(double xMin, double xMax, double yMin, double yMax) {
    xMi = xMin;
    xMa = xMax;
    yMi = yMin;
    yMa = yMax;
}

void EnvironementDisplay::destroy() {
    if (displ) {
        if (displ->numChildren() > 0) displ->removeChildren();
        if (auto env = std::dynamic_pointer_cast<EnvironementDisplay>(displ)) {
            env->destroy();
        } else if (auto* p = displ->parent()) {
            p->removeChild(displ.get());
        }
        displ.reset();
    }
    if (auto* p = parent()) p->removeChild(this);
    if (numChildren() > 0) removeChildren();
}

void EnvironementDisplay::onDestroyAll(vh::Event&) {
    EvntMed::inst().removeEventListener(BusEvents::DESTROY_ALL, this, &EnvironementDisplay::onDestroyAll);
    // Leaving the parent may drop the last other reference, so this one keeps the display alive
    // until destroy() returns.
    auto keep = self();
    destroy();
}

}  // namespace varnholt
