/*
 * Turns the direct children of a world into bitmaps that share one pixel buffer per class name.
 * Creation wraps the world and waits for the stage event; scan() then groups the containers by
 * name and draws the missing buffers, and convert() empties the world into this display. The two
 * maps are static, so a buffer drawn for one world also serves the next.
 */
#include "game/display/advanced/ClipBasedRenderDisplay.h"

#include <typeinfo>

#include "game/display/advanced/BackgroundAnimClip.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DisplayEvents.h"
#include "platform/timeline/TimelineClip.h"

namespace varnholt {

namespace {
// Symbol instances at least this wide or high are kept as they are.
constexpr double MAX_SHARED_SIDE = 2880;
// A bounds' offset from the position of at least this much means the art was mirrored.
constexpr double MIRROR_OFFSET = 2;
}  // namespace

std::map<std::string, std::shared_ptr<vh::PixelBuffer>> ClipBasedRenderDisplay::baseGraphsList;
std::map<std::string, std::vector<vh::Ref<vh::DisplayObject>>> ClipBasedRenderDisplay::typesList;

vh::Ref<ClipBasedRenderDisplay> ClipBasedRenderDisplay::create(const vh::Ref<vh::DisplayObjectContainer>& world) {
    vh::Ref<ClipBasedRenderDisplay> d(new ClipBasedRenderDisplay());
    if (world) {
        // Moving the bounds child here first means wrap() no longer finds it in the world and
        // measures the world itself.
        if (auto bounds = world->getChildByName("bounds")) d->addChild(bounds);
    }
    d->wrap(world, true);
    if (world) {
        // A rendered world does not become a child of this display, so its scale has to be carried
        // over.
        d->setScaleX(world->scaleX());
        d->setScaleY(world->scaleY());
    }
    d->addEventListener(vh::DisplayEvents::ON_STAGE, d.get(), &ClipBasedRenderDisplay::onStageEntered);
    return d;
}

ClipBasedRenderDisplay::~ClipBasedRenderDisplay() = default;

std::string ClipBasedRenderDisplay::qualifiedClassName(const vh::DisplayObject& object) {
    if (auto* clip = dynamic_cast<const vh::TimelineClip*>(&object);
        clip && clip->timeline() && !clip->timeline()->symbolName().empty()) {
        return clip->timeline()->symbolName();
    }
    const std::type_info& t = typeid(object);
    // The types are compared exactly, so a game class derived from one of these still gets its
    // type name.
    if (t == typeid(vh::TimelineClip) || t == typeid(vh::Sprite) || t == typeid(vh::DisplayObjectContainer)) return {};
    return t.name();
}

void ClipBasedRenderDisplay::onStageEntered(vh::Event&) {
    removeEventListener(vh::DisplayEvents::ON_STAGE, this, &ClipBasedRenderDisplay::onStageEntered);
    if (converted_ || !displ) return;
    converted_ = true;
    // scan() must come first: it draws with the world's scale, which convert() resets to 1.
    scan();
    convert();
}

void ClipBasedRenderDisplay::scan() {
    // A world this small adds no renderings, but convert() still uses those already shared.
    if (displ->numChildren() <= 2) return;
    std::vector<std::string> found;
    for (int i = displ->numChildren() - 1; i >= 0; --i) {
        auto child = displ->getChildAt(i);
        if (!std::dynamic_pointer_cast<vh::DisplayObjectContainer>(child)) continue;
        if (child->width() >= MAX_SHARED_SIDE || child->height() >= MAX_SHARED_SIDE) continue;
        std::string name = qualifiedClassName(*child);
        if (name.empty()) continue;
        auto& list = typesList[name];
        // Ten instances of a new symbol give ten list entries but queue its name once.
        if (list.empty()) found.push_back(name);
        list.push_back(child);
    }
    for (const auto& name : found) {
        if (baseGraphsList.count(name)) continue;
        const auto& instance = typesList[name].back();
        vh::Rectangle b = instance->getBounds(nullptr);
        auto data = std::make_shared<vh::PixelBuffer>(int(b.width), int(b.height), true, 0);
        vh::Matrix m;
        m.scale(instance->scaleX() * displ->scaleX(), instance->scaleY() * displ->scaleY());
        data->draw(*instance, m);
        baseGraphsList[name] = data;
    }
}

void ClipBasedRenderDisplay::convert() {
    displ->setScaleX(1);
    displ->setScaleY(1);
    // Both branches take child 0 out of the world, which is what ends the loop.
    while (displ->numChildren() > 0) {
        auto c = displ->getChildAt(0);
        std::string name = qualifiedClassName(*c);
        auto shared = name.empty() ? baseGraphsList.end() : baseGraphsList.find(name);
        auto clip = std::dynamic_pointer_cast<vh::TimelineClip>(c);
        bool animated = (clip && clip->totalFrames() > 1) || std::dynamic_pointer_cast<BackgroundAnimClip>(c);
        if (shared == baseGraphsList.end() || animated) {
            addChild(c);
            continue;
        }
        // Size and bounds are measured without rotation; the bitmap gets the angle back after its
        // size is set.
        double rotation = c->rotation();
        c->setRotation(0);
        vh::Rectangle b = c->getBounds(nullptr);
        auto bitmap = vh::make<vh::Bitmap>(shared->second);
        bitmap->setX(c->x());
        bitmap->setY(c->y());
        bitmap->setWidth(c->width());
        bitmap->setHeight(c->height());
        bitmap->setRotation(rotation);
        // With x at 100, a left bound of 60 is 40 away and flips the bitmap, while 99 is only 1
        // away and does not.
        if (std::abs(c->x() - b.left()) >= MIRROR_OFFSET) bitmap->setScaleX(-bitmap->scaleX());
        if (std::abs(c->y() - b.top()) >= MIRROR_OFFSET) bitmap->setScaleY(-bitmap->scaleY());
        addChild(bitmap);
        displ->removeChild(c.get());
    }
}

void ClipBasedRenderDisplay::destroy() {
    for (auto& [name, data] : baseGraphsList) {
        if (data) data->dispose();
    }
    baseGraphsList.clear();
    typesList.clear();
    EnvironementDisplay::destroy();
}

}  // namespace varnholt
