#include "platform/tween/TimeTweens.h"

#include <algorithm>
#include <memory>
#include <string>

namespace vh {

namespace {

struct Entry {
    TimeTweenId id = 0;
    WeakRef<PropertyHost> target;
    const PropertyHost* key = nullptr;
    double durationMs = 0;
    double delayMs = 0;
    double elapsedMs = 0;
    Ease ease = Easing::quadOut;
    std::vector<TweenProperty> props;
    std::vector<double> from;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    bool started = false;
    bool dead = false;
};

struct Pool {
    // Entries stay where they are while callbacks run; dead ones go back to `spare`.
    std::vector<std::unique_ptr<Entry>> live;
    std::vector<std::unique_ptr<Entry>> spare;
    TimeTweenId nextId = 1;
    int advancing = 0;
};

Pool& pool() {
    static Pool p;
    return p;
}

// A released entry may be the one whose callback is running: its storage is cleared only
// when it is recycled, after the pass.
void release(Entry& e) { e.dead = true; }

// Moves the dead entries behind the live ones (keeping the live ones in order) and into the
// spare list. No temporary buffers: this runs at the end of every advance.
void recycle(Pool& p) {
    std::size_t keep = 0;
    for (std::size_t i = 0; i < p.live.size(); ++i) {
        if (p.live[i]->dead) continue;
        if (i != keep) std::swap(p.live[keep], p.live[i]);
        ++keep;
    }
    for (std::size_t i = keep; i < p.live.size(); ++i) {
        Entry& e = *p.live[i];
        e.onUpdate = nullptr;
        e.onComplete = nullptr;
        e.target.reset();
        e.props.clear();
        p.spare.push_back(std::move(p.live[i]));
    }
    p.live.resize(keep);
}

// Reads the missing start values and takes the properties over from older tweens.
bool startEntry(Pool& p, Entry& e) {
    auto host = e.target.lock();
    if (!host) return false;
    e.from.resize(e.props.size());
    for (std::size_t i = 0; i < e.props.size(); ++i)
        e.from[i] = e.props[i].from ? *e.props[i].from : e.props[i].readFrom(*host);
    for (auto& other : p.live) {
        if (other.get() == &e || other->dead || !other->started || other->key != e.key) continue;
        for (const auto& prop : e.props) {
            for (std::size_t j = 0; j < other->props.size(); ++j) {
                if (other->props[j].name != prop.name) continue;
                other->props.erase(other->props.begin() + static_cast<std::ptrdiff_t>(j));
                other->from.erase(other->from.begin() + static_cast<std::ptrdiff_t>(j));
                break;
            }
        }
        if (other->props.empty()) release(*other);
    }
    e.started = true;
    return true;
}

}  // namespace

TimeTweenId TimeTweens::to(const Ref<PropertyHost>& target, double seconds,
                           std::vector<TweenProperty> props, TimeTweenOptions options) {
    Pool& p = pool();
    std::unique_ptr<Entry> e;
    if (p.spare.empty()) {
        e = std::make_unique<Entry>();
    } else {
        e = std::move(p.spare.back());
        p.spare.pop_back();
    }
    e->id = p.nextId++;
    e->target = target;
    e->key = target.get();
    e->durationMs = std::max(0.0, seconds * 1000);
    e->delayMs = std::max(0.0, options.delay_ * 1000);
    e->elapsedMs = 0;
    e->ease = options.ease_ ? options.ease_ : Easing::quadOut;
    e->props = std::move(props);
    e->from.clear();
    e->onUpdate = std::move(options.onUpdate_);
    e->onComplete = std::move(options.onComplete_);
    e->started = false;
    e->dead = !target;
    TimeTweenId id = e->id;
    Entry& added = *e;
    p.live.push_back(std::move(e));
    if (!added.dead && added.delayMs <= 0 && !startEntry(p, added)) release(added);
    return id;
}

void TimeTweens::advance(double ms) {
    Pool& p = pool();
    ++p.advancing;
    std::size_t count = p.live.size();
    for (std::size_t i = 0; i < count && i < p.live.size(); ++i) {
        Entry& e = *p.live[i];
        if (e.dead) continue;
        e.elapsedMs += ms;
        if (e.elapsedMs < e.delayMs) continue;
        if (!e.started && !startEntry(p, e)) {
            release(e);
            continue;
        }
        auto host = e.target.lock();
        if (!host) {
            release(e);
            continue;
        }
        double run = e.elapsedMs - e.delayMs;
        bool done = e.durationMs <= 0 || run >= e.durationMs;
        double eased = done ? 1.0 : e.ease(run / e.durationMs);
        for (std::size_t j = 0; j < e.props.size(); ++j)
            host->writeProperty(e.props[j].name, e.from[j] + (e.props[j].to - e.from[j]) * eased);
        host.reset();
        if (e.onUpdate) e.onUpdate();
        if (done && !e.dead) {
            std::function<void()> complete = std::move(e.onComplete);
            release(e);
            if (complete) complete();
        }
    }
    if (--p.advancing == 0) recycle(p);
}

void TimeTweens::kill(TimeTweenId id) {
    for (auto& e : pool().live)
        if (e->id == id && !e->dead) release(*e);
}

void TimeTweens::killTweensOf(const PropertyHost* target) {
    if (!target) return;
    for (auto& e : pool().live)
        if (e->key == target && !e->dead) release(*e);
}

bool TimeTweens::isTweening(const PropertyHost* target) {
    return std::any_of(pool().live.begin(), pool().live.end(),
                       [&](const std::unique_ptr<Entry>& e) { return !e->dead && e->key == target; });
}

std::size_t TimeTweens::activeCount() {
    return static_cast<std::size_t>(std::count_if(pool().live.begin(), pool().live.end(),
                                                  [](const std::unique_ptr<Entry>& e) { return !e->dead; }));
}

void TimeTweens::clear() {
    Pool& p = pool();
    for (auto& e : p.live) release(*e);
    // During a pass (a callback clearing) the entries, whose callback may be the one
    // running, are recycled when the pass ends.
    if (p.advancing == 0) recycle(p);
}

}  // namespace vh
