/*
 * Keeps symbol and drawing definitions by name and makes display objects from them on request.
 * create gets an instance of the symbol's base class from ClassFactory and fills it according to
 * what it turns out to be: a clip gets the symbol's shared timeline, a button its states, another
 * container its children at once. Children come from closures made by makerFor, which lead back to
 * create or createDrawing for nested content, so a symbol unfolds by recursion. An unknown symbol
 * or drawing gives null and one line on stderr.
 */
#include "platform/symbols/SymbolCatalog.h"

#include <cstdio>

#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/symbols/ClassFactory.h"
#include "platform/symbols/DrawingBuilder.h"
#include "platform/timeline/TimelineClip.h"
#include "platform/timeline/TimelineBuilder.h"

namespace vh {

namespace {

constexpr int kPlaceholderSide = 32;
constexpr std::uint32_t kPlaceholderColor = 0xFFFF0000;

}  // namespace

void SymbolCatalog::addSymbol(SymbolDef def) {
    std::string name = def.name;
    // Drops the timeline built from an earlier definition of this name, so the next instance gets
    // one built from the new definition.
    timelines_.erase(name);
    symbols_[name] = std::move(def);
}

void SymbolCatalog::addDrawing(DrawingDef def) {
    std::string name = def.name;
    drawings_[name] = std::move(def);
}

// The pointer leads into the map. It stays valid while other names are added, but adding the same
// name again overwrites what it points to.
const SymbolDef* SymbolCatalog::symbol(const std::string& name) const {
    auto it = symbols_.find(name);
    return it == symbols_.end() ? nullptr : &it->second;
}

const DrawingDef* SymbolCatalog::drawing(const std::string& name) const {
    auto it = drawings_.find(name);
    return it == drawings_.end() ? nullptr : &it->second;
}

void SymbolCatalog::reportOnce(const std::string& what) {
    // insert tells whether the message is new, so a missing name asked for on every frame is
    // printed once per catalog.
    if (reported_.insert(what).second) std::fprintf(stderr, "symbols: %s\n", what.c_str());
}

Ref<PixelBuffer> SymbolCatalog::image(const std::string& name) {
    if (lookup_) {
        // A miss is not remembered: the lookup is asked again next time. The names it does not
        // find share a single placeholder buffer.
        if (Ref<PixelBuffer> found = lookup_(name)) return found;
    }
    if (!placeholder_)
        placeholder_ = make<PixelBuffer>(kPlaceholderSide, kPlaceholderSide, true, kPlaceholderColor);
    return placeholder_;
}

Ref<DisplayObject> SymbolCatalog::createDrawing(const std::string& name) {
    const DrawingDef* d = drawing(name);
    if (!d) {
        reportOnce("no drawing \"" + name + "\"");
        return nullptr;
    }
    // Capturing the bare this is enough, because build calls the function only before it returns.
    return DrawingBuilder::build(*d, [this](const std::string& image) { return this->image(image); });
}

// Text and button content have no case here, as makerFor handles them before it would call this.
Ref<DisplayObject> SymbolCatalog::createContent(const ContentRef& content) {
    switch (content.kind) {
        case ContentRef::Kind::symbol: return create(content.name);
        case ContentRef::Kind::drawing: return createDrawing(content.name);
        case ContentRef::Kind::image: return make<Bitmap>(image(content.name));
        default: return nullptr;
    }
}

// Over and down are set only when given. A missing hit state gets a second instance of the up
// content, not the same object.
void SymbolCatalog::fill(StateButton& button, const ButtonStatesDef& states) {
    button.setUpState(createContent(states.up));
    if (states.over.kind != ContentRef::Kind::none) button.setOverState(createContent(states.over));
    if (states.down.kind != ContentRef::Kind::none) button.setDownState(createContent(states.down));
    button.setHitTestState(createContent(states.hit.kind != ContentRef::Kind::none ? states.hit : states.up));
}

Ref<StateButton> SymbolCatalog::createButton(const ButtonStatesDef& states) {
    auto button = make<StateButton>();
    fill(*button, states);
    return button;
}

// The closures copy their part of the child, so they do not depend on the ChildDef staying in
// place. A text needs no catalog; the others give null once the catalog is gone.
std::function<Ref<DisplayObject>()> SymbolCatalog::makerFor(const ChildDef& child) {
    std::weak_ptr<SymbolCatalog> weak = weak_from_this();
    switch (child.content.kind) {
        case ContentRef::Kind::text:
            return [spec = child.text]() -> Ref<DisplayObject> { return DrawingBuilder::makeText(spec); };
        case ContentRef::Kind::button:
            return [weak, states = child.button]() -> Ref<DisplayObject> {
                auto catalog = weak.lock();
                return catalog ? catalog->createButton(states) : nullptr;
            };
        default:
            return [weak, content = child.content]() -> Ref<DisplayObject> {
                auto catalog = weak.lock();
                return catalog ? catalog->createContent(content) : nullptr;
            };
    }
}

// The cache goes by name alone, so def must be the definition stored under its own name.
Ref<const TimelineDef> SymbolCatalog::timelineOf(const SymbolDef& def) {
    auto it = timelines_.find(def.name);
    if (it != timelines_.end()) return it->second;
    TimelineBuilder b(def.frames, def.name);
    for (const FrameLabel& l : def.labels) b.label(l.name, l.frame);
    for (const auto& [frame, actions] : def.scripts)
        for (const FrameAction& a : actions) b.script(frame, a);
    for (const ChildDef& c : def.children) {
        TimelineTrack t;
        t.name = c.name;
        t.make = makerFor(c);
        t.firstFrame = c.firstFrame;
        t.lastFrame = c.lastFrame;
        t.placement = c.placement;
        t.keys = c.keys;
        t.visible = c.visible;
        b.child(std::move(t));
    }
    Ref<const TimelineDef> built = b.build();
    timelines_[def.name] = built;
    return built;
}

// The catalog must be owned by a shared_ptr, or shared_from_this throws.
Ref<DisplayObject> SymbolCatalog::create(const std::string& name) {
    const SymbolDef* def = symbol(name);
    if (!def) {
        reportOnce("no symbol \"" + name + "\"");
        return nullptr;
    }
    // Hold the catalog: a class's constructor or onSymbolBuilt may drop the last library.
    std::shared_ptr<SymbolCatalog> keep = shared_from_this();
    Ref<DisplayObject> made = ClassFactory::make(def->base);
    if (!made) return nullptr;
    if (def->hitZone) made->setHitZone(true);
    // Clip and button are tested before the general container, as in ClassFactory::kindOf, and
    // return early, so neither gets its children through the loop below.
    if (auto clip = std::dynamic_pointer_cast<TimelineClip>(made)) {
        clip->setTimeline(timelineOf(*def));
        clip->onSymbolBuilt();
        return made;
    }
    if (auto button = std::dynamic_pointer_cast<StateButton>(made)) {
        if (def->states.present) fill(*button, def->states);
        made->onSymbolBuilt();
        return made;
    }
    if (auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(made)) {
        // A container without a timeline: the symbol has one frame, its children are all there.
        for (const ChildDef& c : def->children) {
            Ref<DisplayObject> child = makerFor(c)();
            if (!child) continue;
            if (!c.name.empty()) child->setName(c.name);
            if (!c.visible) child->setVisible(false);
            // Without a timeline only the child's starting look counts. With x 10 and a key on its
            // first frame giving x 40 it is placed at 40; if the first key comes later, it stays
            // at 10.
            bool keyed = !c.keys.empty() && c.keys.front().frame == c.firstFrame;
            applyPlacement(*child, keyed ? c.keys.front().placement : c.placement);
            container->addChild(child);
        }
    }
    made->onSymbolBuilt();
    return made;
}

}  // namespace vh
