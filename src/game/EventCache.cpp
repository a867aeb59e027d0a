/*
 * Looks a name up in one process-wide map and makes its event on a miss; the pointer form only
 * adds the null check.
 */
#include "game/EventCache.h"

#include "game/utils/TextKey.h"

#include <memory>
#include <string>

namespace varnholt {

namespace {

using Cache = TextKeyMap<std::unique_ptr<vh::Event>>;

Cache& cache() {
    static Cache events;
    return events;
}

}  // namespace

vh::Event* EventCache::getEvent(const char* name) {
    if (!name) return nullptr;
    return &event(std::string_view(name));
}

vh::Event& EventCache::event(std::string_view name) {
    Cache& events = cache();
    auto it = events.find(name);
    if (it == events.end())
        it = events.emplace(std::string(name), std::make_unique<vh::Event>(std::string(name))).first;
    // The map holds pointers, so the returned reference stays valid when the table grows.
    return *it->second;
}

}  // namespace varnholt
