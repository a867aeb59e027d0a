#include "platform/core/EventTypes.h"

#include <deque>
#include <functional>
#include <mutex>
#include <unordered_map>

namespace vh {

namespace {

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

struct Table {
    std::mutex lock;
    // A deque keeps every name where it was first stored, so the map's views stay valid.
    std::deque<std::string> names{std::string()};
    std::unordered_map<std::string_view, EventTypes::Id, NameHash, std::equal_to<>> ids;
};

Table& table() {
    // Never destroyed: events may still be dispatched while the process exits.
    static Table* t = new Table();
    return *t;
}

}  // namespace

EventTypes::Id EventTypes::idOf(std::string_view name) {
    Table& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.ids.find(name);
    if (it != t.ids.end()) return it->second;
    const auto id = static_cast<Id>(t.names.size());
    const std::string& kept = t.names.emplace_back(name);
    t.ids.emplace(std::string_view(kept), id);
    return id;
}

EventTypes::Id EventTypes::find(std::string_view name) {
    Table& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.ids.find(name);
    return it == t.ids.end() ? 0 : it->second;
}

const std::string& EventTypes::nameOf(Id id) {
    Table& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    return id < t.names.size() ? t.names[id] : t.names[0];
}

}  // namespace vh
