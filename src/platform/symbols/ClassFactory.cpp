/*
 * Maps class names to a kind and a function that creates the display object, so objects can be
 * made from a name alone. Three built-in classes are present from the start; others are added or
 * removed at run time. All calls share one table, which has no lock.
 */
#include "platform/symbols/ClassFactory.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "platform/display/StateButton.h"
#include "platform/display/Sprite.h"
#include "platform/timeline/TimelineClip.h"

namespace vh {

namespace {

struct Entry {
    ClassFactory::Kind kind;
    ClassFactory::Maker maker;
};

// Built on first use, so makers can be registered from static initialisers in whatever order these
// run.
std::map<std::string, Entry, std::less<>>& registry() {
    static std::map<std::string, Entry, std::less<>> classes = [] {
        std::map<std::string, Entry, std::less<>> m;
        m["TimelineClip"] = {ClassFactory::Kind::timelineClip, [] { return Ref<DisplayObject>(make<TimelineClip>()); }};
        m["Sprite"] = {ClassFactory::Kind::container, [] { return Ref<DisplayObject>(make<Sprite>()); }};
        m["StateButton"] = {ClassFactory::Kind::button, [] { return Ref<DisplayObject>(make<StateButton>()); }};
        return m;
    }();
    return classes;
}

}  // namespace

void ClassFactory::registerMaker(const std::string& name, Kind kind, Maker maker) {
    if (name.empty() || !maker) {
        std::fprintf(stderr, "symbols: a class needs a name and a maker; \"%s\" not registered\n", name.c_str());
        return;
    }
    // Registering a known name replaces its kind and maker, built-in classes included.
    registry()[name] = {kind, std::move(maker)};
}

void ClassFactory::unregisterClass(const std::string& name) { registry().erase(name); }

bool ClassFactory::has(const std::string& name) { return registry().count(name) != 0; }

ClassFactory::Kind ClassFactory::kind(const std::string& name) {
    auto it = registry().find(name);
    // An unknown name also gives Kind::other; has() tells the two cases apart.
    return it == registry().end() ? Kind::other : it->second.kind;
}

Ref<DisplayObject> ClassFactory::make(const std::string& name) {
    auto it = registry().find(name);
    if (it == registry().end()) {
        std::fprintf(stderr, "symbols: no class \"%s\" is registered\n", name.c_str());
        return nullptr;
    }
    // Without the copy, a maker that replaces or unregisters its own name would destroy the
    // function while it runs.
    Maker maker = it->second.maker;  // the maker may register classes itself
    Ref<DisplayObject> made = maker();
    if (!made) std::fprintf(stderr, "symbols: the maker of class \"%s\" made nothing\n", name.c_str());
    return made;
}

std::vector<std::string> ClassFactory::names() {
    std::vector<std::string> out;
    // The names come out sorted, as the map orders them.
    for (const auto& [name, entry] : registry()) out.push_back(name);
    return out;
}

}  // namespace vh
