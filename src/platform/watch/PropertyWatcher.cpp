/*
 * Samples numbers once per pollAll() and calls listeners when a sample differs from the last.
 * watch() takes a first reading as the baseline and adds the watcher to a list of owning
 * references; poll() reads again, stores the value and then notifies. Stopping only clears a flag,
 * and the entry is removed by a compaction that never runs during a poll, so indices hold.
 */
#include "platform/watch/PropertyWatcher.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vh {

namespace {

struct Registry {
    std::vector<Ref<PropertyWatcher>> watchers;
    int polling = 0;
    // Stopped watchers still in the list.
    std::size_t stopped = 0;
};

Registry& registry() {
    static Registry r;
    return r;
}

void compact(Registry& r) {
    r.watchers.erase(std::remove_if(r.watchers.begin(), r.watchers.end(),
                                    [](const Ref<PropertyWatcher>& w) { return !w->running(); }),
                     r.watchers.end());
    r.stopped = 0;
}

// NaN is unequal to itself, so without the second test a value that stays NaN would be reported at
// every poll.
bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

PropertyWatcher::PropertyWatcher(Key, WeakRef<PropertyHost> target, std::string property,
                                 std::function<double()> getter, const Object* owner)
    : target_(std::move(target)),
      property_(std::move(property)),
      getter_(std::move(getter)),
      hasOwner_(owner != nullptr) {
    // An expired lifeline looks the same as one never set; hasOwner_ tells the two apart.
    if (owner) ownerLife_ = owner->lifeline();
}

Ref<PropertyWatcher> PropertyWatcher::watch(const Ref<PropertyHost>& target, std::string property,
                                            const Object* owner, Listener listener) {
    auto w = make<PropertyWatcher>(Key{}, WeakRef<PropertyHost>(target), std::move(property),
                                   nullptr, owner);
    w->addListener(std::move(listener));
    if (!target || !w->read(w->last_)) {
        if (target)
            std::fprintf(stderr, "watch: the target has no property \"%s\"; nothing is watched\n",
                         w->property_.c_str());
        // Cleared directly, not through stop(): this watcher is not in the list and must not be
        // counted as stopped there.
        w->running_ = false;
        return w;
    }
    registry().watchers.push_back(w);
    return w;
}

Ref<PropertyWatcher> PropertyWatcher::watch(std::function<double()> getter, const Object* owner,
                                            Listener listener) {
    bool usable = static_cast<bool>(getter);
    auto w = make<PropertyWatcher>(Key{}, WeakRef<PropertyHost>(), std::string(), std::move(getter), owner);
    w->addListener(std::move(listener));
    if (!usable) {
        w->running_ = false;
        return w;
    }
    w->read(w->last_);
    registry().watchers.push_back(w);
    return w;
}

void PropertyWatcher::addListener(Listener listener) {
    // An empty function is dropped, as calling it would throw.
    if (listener) listeners_.push_back(std::make_shared<Listener>(std::move(listener)));
}

void PropertyWatcher::stop() {
    if (!running_) return;
    running_ = false;
    Registry& r = registry();
    ++r.stopped;
    if (r.polling == 0 && r.stopped > 16 && r.stopped * 2 > r.watchers.size()) compact(r);
}

bool PropertyWatcher::read(double& value) const {
    if (getter_) {
        value = getter_();
        return true;
    }
    auto host = target_.lock();
    return host && host->readProperty(property_, value);
}

void PropertyWatcher::poll() {
    // Tested before reading, because the getter may use the owner.
    if (hasOwner_ && ownerLife_.expired()) {
        stop();
        return;
    }
    double now = last_;
    if (!read(now)) {
        // The target is gone (or no longer answers to the name).
        stop();
        return;
    }
    if (same(now, last_)) return;
    double old = last_;
    // Stored before the listeners run, so value() gives them the new number and a nested poll does
    // not report this change again.
    last_ = now;
    std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count && running_; ++i) {
        // Held apart from the list: a listener may add listeners, which can move the list.
        std::shared_ptr<Listener> l = listeners_[i];
        (*l)(old, now);
        // A listener may destroy the owner; the listeners after it are then skipped.
        if (hasOwner_ && ownerLife_.expired()) {
            stop();
            return;
        }
    }
}

void PropertyWatcher::pollAll() {
    Registry& r = registry();
    ++r.polling;
    std::size_t count = r.watchers.size();
    for (std::size_t i = 0; i < count && i < r.watchers.size(); ++i) {
        // A copy, since a listener that places a watch can move the list.
        Ref<PropertyWatcher> w = r.watchers[i];
        if (w->running_) w->poll();
    }
    if (--r.polling == 0 && r.stopped > 0) compact(r);
}

std::size_t PropertyWatcher::runningCount() {
    const auto& ws = registry().watchers;
    return static_cast<std::size_t>(
        std::count_if(ws.begin(), ws.end(), [](const Ref<PropertyWatcher>& w) { return w->running(); }));
}

void PropertyWatcher::stopAll() {
    Registry& r = registry();
    for (auto& w : r.watchers) w->running_ = false;
    // From a listener during pollAll the list is emptied when the poll ends.
    if (r.polling > 0) {
        // A nonzero count makes the outermost pollAll() compact; watchers placed after this call
        // are running and survive it.
        r.stopped = r.watchers.size();
        return;
    }
    r.watchers.clear();
    r.stopped = 0;
}

}  // namespace vh
