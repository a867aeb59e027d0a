#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/PropertyHost.h"
#include "platform/core/Ref.h"

namespace vh {

// Watches one numeric property and tells its listeners, with the old and the new value,
// when it has changed. The frame loop calls pollAll() once per frame, after the per-frame
// event, so a listener runs in the frame after a change (several changes within one frame
// are seen as one). Placing a watch or adding a listener never calls anything.
//
// A watcher runs from watch() until stop(), until its owner is destroyed, or until its
// target is gone; the poll list holds running watchers, so the handle may be dropped.
// Listeners may stop the watcher (at once: later listeners miss that change), add listeners
// (first called at the next change) and place new watches (first polled at the next
// frame). Game thread only.
class PropertyWatcher : public Object, public std::enable_shared_from_this<PropertyWatcher> {
public:
    using Listener = std::function<void(double oldValue, double newValue)>;

    class Key {
        Key() = default;
        friend class PropertyWatcher;
    };

    // Watches `property` of `target` (held weakly). The owner (may be null) bounds the
    // watch's life: it stops once the owner is destroyed.
    static Ref<PropertyWatcher> watch(const Ref<PropertyHost>& target, std::string property,
                                      const Object* owner, Listener listener);
    // Watches whatever `getter` returns; it stops with its owner.
    static Ref<PropertyWatcher> watch(std::function<double()> getter, const Object* owner,
                                      Listener listener);

    // Polls every running watcher once. Allocates nothing.
    static void pollAll();
    static std::size_t runningCount();
    // Stops every watcher; for tests and a full reset. May be called from a listener: no
    // watcher is polled for the rest of that pollAll.
    static void stopAll();

    PropertyWatcher(Key, WeakRef<PropertyHost> target, std::string property,
                    std::function<double()> getter, const Object* owner);

    void addListener(Listener listener);
    void stop();
    bool running() const { return running_; }
    // The value seen at the last poll (or when the watch was placed).
    double value() const { return last_; }

private:
    bool read(double& value) const;
    void poll();

    WeakRef<PropertyHost> target_;
    std::string property_;
    // Set for a getter watch; otherwise the property of target_ is read.
    std::function<double()> getter_;
    std::weak_ptr<const void> ownerLife_;
    bool hasOwner_;
    std::vector<std::shared_ptr<Listener>> listeners_;
    double last_ = 0;
    bool running_ = true;
};

}  // namespace vh
