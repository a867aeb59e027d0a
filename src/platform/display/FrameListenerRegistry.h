#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace vh {

class DisplayObject;
class Event;

// Every display object that listens to the per-frame event, whether on a stage's tree or
// not, in broadcast order: highest listener priority first, then the order in which the
// objects started listening. An object that stops listening leaves; listening again puts it
// behind the others of its priority. Used by DisplayObject (membership) and Stage
// (broadcast); game thread only.
class FrameListenerRegistry {
public:
    static void enter(DisplayObject* obj, int priority);
    static void update(DisplayObject* obj, int priority);
    static void leave(DisplayObject* obj);
    static bool contains(const DisplayObject* obj);
    static std::size_t size();

    // Sends event to every member, in order. Members that join during the broadcast wait for
    // the next one; members that leave or die during it are skipped. No allocation once warm.
    static void broadcast(Event& event);

private:
    struct Entry {
        DisplayObject* obj;
        int priority;
        std::uint64_t seq;
    };
    struct Pending {
        DisplayObject* obj;
        std::weak_ptr<const void> life;
    };
    static std::vector<Entry>& entries();
    static std::vector<Pending>& snapshot();
    static void sort();
};

}  // namespace vh
