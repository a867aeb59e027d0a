/*
 * Steps tweens from one slot list per mode name. A factory call builds the tween, resolves its
 * group, records it weakly and, unless it is paused or ended, attaches it by appending a slot that
 * owns a reference. Detaching only marks the tween, and its stale slot stays until a compaction,
 * so the indices of a running pass hold. The weak list serves killing and queries, which must also
 * reach tweens without a slot.
 */
#include "platform/tween/FrameTweens.h"

#include <algorithm>
#include <string>

namespace vh {

struct FrameTweens::Slot {
    Ref<FrameTween> tween;
    // The tween's token_ when this slot was made. A tween detached and attached again before a
    // compaction has two slots, say with tokens 1 and 2; only the one matching token_ is live, so
    // the tween is not stepped twice in a pass.
    std::uint32_t token;
};

struct FrameTweens::Group {
    std::string mode;
    std::vector<Slot> slots;
    // Detached slots still in the list.
    std::size_t stale = 0;
    // A depth, not a flag: a callback may advance the same mode again, and only the outermost pass
    // may compact.
    int advancing = 0;
};

// Every tween made and not yet known to have ended, running or paused, so that
// killTweensOf reaches paused tweens and tweens inside timelines too.
struct FrameTweens::Registry {
    std::vector<Group> groups;
    std::vector<WeakRef<FrameTween>> all;
    std::size_t allAtLastPurge = 0;
};

FrameTweens::Registry& FrameTweens::registry() {
    static Registry r;
    return r;
}

bool FrameTweens::live(const Slot& s) { return s.tween->registered_ && s.tween->token_ == s.token; }

void FrameTweens::compact(Group& g) {
    g.slots.erase(std::remove_if(g.slots.begin(), g.slots.end(), [](const Slot& s) { return !live(s); }),
                  g.slots.end());
    g.stale = 0;
}

// Groups are never removed, so the index kept in group_ stays valid. A reference to a group does
// not: adding a mode can move them all.
std::size_t FrameTweens::groupOf(std::string_view mode) {
    auto& groups = registry().groups;
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (groups[i].mode == mode) return i;
    groups.push_back(Group{std::string(mode), {}, 0, 0});
    return groups.size() - 1;
}

void FrameTweens::attach(FrameTween& tween) {
    if (tween.registered_) return;
    Group& g = registry().groups[tween.group_];
    tween.registered_ = true;
    ++tween.token_;
    g.slots.push_back(Slot{tween.shared_from_this(), tween.token_});
}

// Outside a pass, compaction waits until more than 16 slots and over half the list are stale: 17
// stale of 33 compacts (34 > 33), 17 of 34 does not. The cost is thus spread over many detaches.
void FrameTweens::detach(FrameTween& tween) {
    if (!tween.registered_) return;
    tween.registered_ = false;
    Group& g = registry().groups[tween.group_];
    ++g.stale;
    // Paused tweens must not be kept alive for long by a mode that does not run.
    if (g.advancing == 0 && g.stale > 16 && g.stale * 2 > g.slots.size()) compact(g);
}

void FrameTweens::track(const Ref<FrameTween>& tween) {
    Registry& r = registry();
    r.all.push_back(tween);
    // The first purge comes at 65 entries; if 40 survive it, the next comes at 145. The growing
    // threshold keeps a large set of tweens from being scanned at every creation.
    if (r.all.size() > 2 * r.allAtLastPurge + 64) {
        r.all.erase(std::remove_if(r.all.begin(), r.all.end(),
                                   [](const WeakRef<FrameTween>& w) {
                                       auto t = w.lock();
                                       return !t || t->ended();
                                   }),
                    r.all.end());
        r.allAtLastPurge = r.all.size();
    }
}

template <class T>
Ref<T> FrameTweens::start(Ref<T> tween) {
    // Must precede attach(), which finds the slot list through group_.
    tween->group_ = groupOf(tween->mode());
    track(tween);
    if (!tween->paused() && !tween->ended()) attach(*tween);
    return tween;
}

Ref<FrameTween> FrameTweens::to(const Ref<PropertyHost>& target, double frames,
                                std::vector<TweenProperty> props, FrameTweenOptions options) {
    FrameTween::Target t;
    t.host = target;
    t.hostKey = target.get();
    // The same object seen as an Object, or null if it is none. Both keys are kept because the two
    // base pointers can differ in address.
    t.ownerKey = dynamic_cast<const Object*>(target.get());
    auto tween = make<FrameTween>(FrameTween::Key{}, std::move(t), frames, std::move(props),
                                  std::move(options));
    // A tween of nothing ends at its first frame without touching anything.
    if (!target) tween->kill();
    return start(std::move(tween));
}

Ref<FrameTween> FrameTweens::to(std::function<double()> get, std::function<void(double)> set,
                                double frames, double to, FrameTweenOptions options,
                                const Object* owner, std::optional<double> from) {
    FrameTween::Target t;
    t.get = std::move(get);
    t.set = std::move(set);
    if (owner) {
        t.ownerLife = owner->lifeline();
        t.hasOwner = true;
        t.ownerKey = owner;
    }
    // Evaluated here because t is moved into the tween below.
    bool usable = t.get && t.set;
    std::vector<TweenProperty> props{TweenProperty(std::string(), to)};
    props[0].from = from;
    auto tween = make<FrameTween>(FrameTween::Key{}, std::move(t), frames, std::move(props),
                                  std::move(options));
    if (!usable) tween->kill();
    return start(std::move(tween));
}

Ref<FrameTimeline> FrameTweens::timeline(FrameTweenOptions options) {
    return start(make<FrameTimeline>(FrameTween::Key{}, std::move(options)));
}

void FrameTweens::advanceMode(std::string_view mode) {
    auto& groups = registry().groups;
    std::size_t gi = 0;
    while (gi < groups.size() && groups[gi].mode != mode) ++gi;
    if (gi == groups.size()) return;
    ++groups[gi].advancing;
    // Fixed at entry: with 3 slots and a fourth added by a callback, the loop still ends after the
    // third.
    std::size_t count = groups[gi].slots.size();
    // clear() from a callback may shrink the list; slots past its end are gone.
    for (std::size_t i = 0; i < count && i < groups[gi].slots.size(); ++i) {
        // Callbacks may make tweens (growing the slot list) or end this one: hold it.
        Slot slot = groups[gi].slots[i];
        if (!live(slot)) continue;
        slot.tween->step();
    }
    // Looked up again, since a callback that made a tween of a new mode may have moved the groups.
    Group& g = registry().groups[gi];
    if (--g.advancing == 0) compact(g);
}

void FrameTweens::killMatching(const PropertyHost* host, const Object* owner) {
    // Copy the candidates first: kill() may free tweens that the registry tracks.
    std::vector<Ref<FrameTween>> doomed;
    for (const auto& w : registry().all) {
        auto t = w.lock();
        if (t && !t->ended() && (t->targets(host) || t->targets(owner))) doomed.push_back(std::move(t));
    }
    for (auto& t : doomed) t->kill();
}

bool FrameTweens::isTweening(const PropertyHost* host) {
    for (const auto& w : registry().all) {
        auto t = w.lock();
        if (t && !t->ended() && t->targets(host)) return true;
    }
    return false;
}

std::size_t FrameTweens::runningCount(std::string_view mode) {
    // Slots are tested one by one because the list's size would include stale ones.
    for (const auto& g : registry().groups)
        if (g.mode == mode)
            return static_cast<std::size_t>(std::count_if(g.slots.begin(), g.slots.end(), &FrameTweens::live));
    return 0;
}

void FrameTweens::clear() {
    Registry& r = registry();
    std::vector<Ref<FrameTween>> everyone;
    for (const auto& w : r.all)
        if (auto t = w.lock()) everyone.push_back(std::move(t));
    for (auto& t : everyone) t->kill();
    // A group in the middle of its pass is compacted when the pass ends.
    for (auto& g : r.groups)
        if (g.advancing == 0) compact(g);
    // The groups themselves stay, so group_ in handles still held and the index of a pass under
    // way remain valid.
    r.all.clear();
    r.allAtLastPurge = 0;
}

}  // namespace vh
