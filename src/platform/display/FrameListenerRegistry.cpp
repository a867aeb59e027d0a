#include "platform/display/FrameListenerRegistry.h"

#include <algorithm>

#include "platform/display/DisplayEvents.h"
#include "platform/display/DisplayObject.h"

namespace vh {

namespace {
std::uint64_t nextSeq = 1;
bool sorted = true;
bool broadcasting = false;
// During a broadcast: the snapshot index being dispatched, and the entries left meanwhile
// (marked with a null object, dropped when the broadcast ends).
std::size_t current = 0;
std::size_t marked = 0;
}  // namespace

std::vector<FrameListenerRegistry::Entry>& FrameListenerRegistry::entries() {
    static std::vector<Entry> list;
    return list;
}

std::vector<FrameListenerRegistry::Pending>& FrameListenerRegistry::snapshot() {
    static std::vector<Pending> list;
    return list;
}

void FrameListenerRegistry::enter(DisplayObject* obj, int priority) {
    auto& list = entries();
    list.push_back({obj, priority, nextSeq++});
    if (list.size() > 1) {
        const Entry& prev = list[list.size() - 2];
        if (prev.priority < priority) sorted = false;
    }
}

void FrameListenerRegistry::update(DisplayObject* obj, int priority) {
    for (Entry& e : entries())
        if (e.obj == obj) {
            if (e.priority != priority) sorted = false;
            e.priority = priority;
            return;
        }
}

void FrameListenerRegistry::leave(DisplayObject* obj) {
    auto& list = entries();
    if (!broadcasting) {
        auto it = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.obj == obj; });
        if (it != list.end()) list.erase(it);
        return;
    }
    // During a broadcast the entries are marked, not erased, so that their first part stays
    // in step with the snapshot; the member leaving is most often the one being called, which
    // makes a broadcast in which every member leaves linear.
    auto& snap = snapshot();
    std::size_t i = current;
    if (i >= snap.size() || snap[i].obj != obj) {
        i = 0;
        while (i < snap.size() && snap[i].obj != obj) ++i;
    }
    // A member that left must not be called by the rest of the broadcast.
    if (i < snap.size()) snap[i].obj = nullptr;
    std::size_t e = i;
    if (e >= list.size() || list[e].obj != obj) {
        e = 0;
        while (e < list.size() && list[e].obj != obj) ++e;
    }
    if (e < list.size()) {
        list[e].obj = nullptr;
        ++marked;
    }
}

bool FrameListenerRegistry::contains(const DisplayObject* obj) {
    for (const Entry& e : entries())
        if (e.obj == obj) return true;
    return false;
}

std::size_t FrameListenerRegistry::size() { return entries().size() - marked; }

void FrameListenerRegistry::sort() {
    if (sorted) return;
    std::stable_sort(entries().begin(), entries().end(), [](const Entry& a, const Entry& b) {
        if (a.priority != b.priority) return a.priority > b.priority;
        return a.seq < b.seq;
    });
    sorted = true;
}

void FrameListenerRegistry::broadcast(Event& event) {
    if (broadcasting) return;
    sort();
    auto& snap = snapshot();
    snap.clear();
    for (const Entry& e : entries()) snap.push_back({e.obj, e.obj->lifeline()});
    broadcasting = true;
    for (std::size_t i = 0; i < snap.size(); ++i) {
        DisplayObject* obj = snap[i].obj;
        if (!obj || snap[i].life.expired()) continue;
        current = i;
        obj->dispatchEvent(event);
    }
    broadcasting = false;
    snap.clear();
    if (marked > 0) {
        auto& list = entries();
        list.erase(std::remove_if(list.begin(), list.end(), [](const Entry& e) { return e.obj == nullptr; }),
                   list.end());
        marked = 0;
    }
}

}  // namespace vh
