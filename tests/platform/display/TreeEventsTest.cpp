/*
 * Checks the events sent when display objects join or leave a tree, the operations on child lists,
 * and how events bubble. Sprites made by the fixture log each tree event together with their own
 * attachment at that moment, so an expected list shows whether an event came before or after the
 * change itself. Further tests have listeners move objects or drop references in the middle of an
 * operation, then check the state in which that operation leaves the tree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using namespace vh;

namespace {

struct TreeEvents : ::testing::Test {
    Ref<Stage> stage = make<Stage>();
    std::vector<std::string> log;

    // An entry reads "type:listener", then "<target" if the event bubbled up from another object,
    // "@" if the listener has a stage and "^" if it has a parent. The marks describe the listener,
    // not the target: "added:a<c" means that a, itself without parent or stage, heard that c was
    // added.
    Ref<Sprite> sprite(const std::string& name) {
        auto s = make<Sprite>();
        s->setName(name);
        for (const std::string* t : {&DisplayEvents::ADDED, &DisplayEvents::ON_STAGE, &DisplayEvents::REMOVED,
                                     &DisplayEvents::OFF_STAGE}) {
            DisplayObject* self = s.get();
            s->addEventListener(*t, [this, self](Event& e) {
                auto* target = static_cast<DisplayObject*>(e.target());
                std::string entry = e.type() + ":" + self->name();
                if (target != self) entry += "<" + target->name();
                entry += self->stage() ? "@" : "";
                entry += self->parent() ? "^" : "";
                log.push_back(entry);
            });
        }
        return s;
    }
};

}  // namespace

TEST_F(TreeEvents, SubtreeGoesOnStageInDepthFirstOrder) {
    auto a = sprite("a"), b = sprite("b"), c = sprite("c"), d = sprite("d");
    a->addChild(b);
    b->addChild(c);
    a->addChild(d);
    // Building the subtree has already logged "added" events, which are not under test.
    log.clear();
    stage->addChild(a);
    // "added" on the child itself; "onStage" on it, then depth first; all already attached.
    EXPECT_EQ(log, (std::vector<std::string>{"added:a@^", "onStage:a@^", "onStage:b@^",
                                             "onStage:c@^", "onStage:d@^"}));
    EXPECT_EQ(c->stage(), stage.get());
}

// Without a stage no "onStage" is sent. The event climbs from c through b to a, and a has no "^"
// because it is the root.
TEST_F(TreeEvents, AddedBubblesToAncestorsOffStage) {
    auto a = sprite("a"), b = sprite("b"), c = sprite("c");
    a->addChild(b);
    log.clear();
    b->addChild(c);
    EXPECT_EQ(log, (std::vector<std::string>{"added:c^", "added:b<c^", "added:a<c"}));
}

// Both marks on each entry show that the objects were still attached when their listeners ran;
// stage and parent are cleared afterwards. The removed subtree stays whole, so b is still a child
// of a.
TEST_F(TreeEvents, RemovalEventsComeBeforeTheRemoval) {
    auto a = sprite("a"), b = sprite("b"), c = sprite("c");
    stage->addChild(a);
    a->addChild(b);
    b->addChild(c);
    log.clear();
    Ref<DisplayObject> removed = stage->removeChild(a.get());
    EXPECT_EQ(removed, a);
    EXPECT_EQ(log, (std::vector<std::string>{"removed:a@^", "offStage:a@^", "offStage:b@^",
                                             "offStage:c@^"}));
    EXPECT_EQ(c->stage(), nullptr);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a.get());
}

// The old parent a is on the stage and the new parent b is not. The removal is therefore logged
// with "@", including the "offStage", while the addition shows c with a parent only and b with no
// mark at all.
TEST_F(TreeEvents, ReparentingRemovesFromTheOldParentFirst) {
    auto a = sprite("a"), b = sprite("b"), c = sprite("c");
    stage->addChild(a);
    a->addChild(c);
    log.clear();
    b->addChild(c);
    EXPECT_EQ(log, (std::vector<std::string>{"removed:c@^", "removed:a<c@^", "offStage:c@^", "added:c^",
                                             "added:b<c"}));
    EXPECT_EQ(a->numChildren(), 0);
    EXPECT_EQ(c->parent(), b.get());
}

TEST_F(TreeEvents, ListenerThatMovesTheChildDuringRemovalWins) {
    auto a = make<Sprite>(), b = make<Sprite>(), c = make<Sprite>();
    a->addChild(c);
    // The move happens while a is still removing c. When that removal goes on, c already belongs
    // to b and has to be left there, not cut off from its new parent.
    c->addEventListener(DisplayEvents::REMOVED, [&](Event&) { b->addChild(c); });
    a->removeChild(c.get());
    EXPECT_EQ(c->parent(), b.get());
    EXPECT_EQ(a->numChildren(), 0);
    EXPECT_EQ(b->numChildren(), 1);
}

// A refused call returns null and leaves the tree as it was, which the final count confirms. The
// cases are an ancestor as child, an object as its own child, and indices below zero or past the
// end.
TEST_F(TreeEvents, CyclesAndBadIndicesAreRefused) {
    auto a = make<Sprite>(), b = make<Sprite>();
    a->addChild(b);
    EXPECT_EQ(b->addChild(a), nullptr);
    EXPECT_EQ(a->addChild(a), nullptr);
    EXPECT_EQ(a->getChildAt(5), nullptr);
    EXPECT_EQ(a->removeChildAt(-1), nullptr);
    EXPECT_EQ(a->addChildAt(make<Sprite>(), 7), nullptr);
    EXPECT_EQ(a->numChildren(), 1);
}

TEST_F(TreeEvents, ChildOrderOperations) {
    auto p = make<Sprite>();
    Ref<Sprite> k[3];
    for (int i = 0; i < 3; ++i) {
        k[i] = make<Sprite>();
        k[i]->setName("k" + std::to_string(i));
        p->addChild(k[i]);
    }
    // The order starts as k0 k1 k2. This call makes it k1 k2 k0, the swap makes it k0 k2 k1, and
    // adding k0 again makes it k2 k1 k0.
    p->setChildIndex(k[0].get(), 2);
    EXPECT_EQ(p->getChildIndex(k[0].get()), 2);
    p->swapChildren(k[1].get(), k[0].get());
    EXPECT_EQ(p->getChildAt(0), k[0]);
    p->addChild(k[0]);  // already a child: moves to the top
    EXPECT_EQ(p->getChildAt(2), k[0]);
    EXPECT_EQ(p->getChildByName("k2"), k[2]);
    EXPECT_EQ(p->getChild<Sprite>("k1"), k[1]);
    EXPECT_EQ(p->getChildByName("none"), nullptr);
    EXPECT_TRUE(p->contains(k[1].get()));
    p->removeChildren();
    EXPECT_EQ(p->numChildren(), 0);
    p->removeChildren();  // an empty container's default range is empty, not an error
    EXPECT_EQ(p->numChildren(), 0);
}

TEST(Bubbling, TargetThenAncestorsAndStopPropagation) {
    auto a = make<Sprite>(), b = make<Sprite>(), c = make<Sprite>();
    a->addChild(b);
    b->addChild(c);
    std::vector<std::string> log;
    // "=" marks a call on the target itself and "~" a call on an ancestor.
    auto record = [&](const char* name) {
        return [&log, name](Event& e) {
            log.push_back(std::string(name) + (e.eventPhase() == EventPhase::atTarget ? "=" : "~"));
        };
    };
    c->addEventListener("ping", record("c"));
    b->addEventListener("ping", record("b"));
    b->addEventListener("ping", record("b2"));
    a->addEventListener("ping", record("a"));
    Event bubbling("ping", true);
    c->dispatchEvent(bubbling);
    EXPECT_EQ(log, (std::vector<std::string>{"c=", "b~", "b2~", "a~"}));

    log.clear();
    // The second argument decides whether the event bubbles; without it only the target hears the
    // event.
    Event flat("ping", false);
    c->dispatchEvent(flat);
    EXPECT_EQ(log, (std::vector<std::string>{"c="}));

    log.clear();
    // The higher priority makes this listener run before the two already on b, so their entries
    // prove that stopPropagation lets the current object finish.
    b->addEventListener("ping", [](Event& e) { e.stopPropagation(); }, 1);
    c->dispatchEvent(bubbling);
    EXPECT_EQ(log, (std::vector<std::string>{"c=", "b~", "b2~"}));  // b finishes, a is not reached

    log.clear();
    // Running first of all on b, this one silences the other listeners there too, and a is not
    // reached either.
    b->addEventListener("ping", [](Event& e) { e.stopListeners(); }, 2);
    c->dispatchEvent(bubbling);
    EXPECT_EQ(log, (std::vector<std::string>{"c="}));
}

TEST(Bubbling, AncestorDestroyedDuringDispatchIsNotTouched) {
    auto a = make<Sprite>();
    auto b = make<Sprite>();
    auto c = make<Sprite>();
    a->addChild(b);
    b->addChild(c);
    // After the reset only the child list of a keeps b alive. The plain pointer serves to name b
    // for the removal and must not be read once b is gone.
    Sprite* rawB = b.get();
    b.reset();
    bool aReached = false;
    // c's listener drops the last reference to b (its parent), taking c out with it.
    Ref<DisplayObject> keepC = c;
    c->addEventListener("ping", [&](Event&) { a->removeChild(rawB); });
    a->addEventListener("ping", [&](Event&) { aReached = true; });
    Event e("ping", true);
    c->dispatchEvent(e);
    EXPECT_TRUE(aReached);  // the chain was fixed when the dispatch began; the dead link is skipped
    // c outlives its parent through the references held here, so its link to b must have been
    // cleared when b went.
    EXPECT_EQ(c->parent(), nullptr);
}

TEST(TreeEventsLifetime, ContainerReleasedByATreeEventListenerIsNotTouched) {
    // Each listener drops the last reference to the container the child is entering or
    // leaving; the operation must end without reading it (ASan build).
    auto stage = make<Stage>();
    auto holder = make<Sprite>();
    stage->addChild(holder);
    auto child = make<Sprite>();
    auto grand = make<Sprite>();
    child->addChild(grand);
    int onStage = 0;
    // Listening on the grandchild shows whether the operation still went on into the subtree after
    // the container was lost.
    grand->addEventListener(DisplayEvents::ON_STAGE, [&](Event&) { ++onStage; });

    auto box = make<Sprite>();
    holder->addChild(box);
    Sprite* raw = box.get();
    box.reset();
    // raw is captured by reference and read when the listener runs, so the same lambda serves the
    // second box once raw is set again.
    auto drop = [&](Event&) { holder->removeChild(raw); };
    ListenerId id = child->addEventListener(DisplayEvents::ADDED, drop);
    // The listener releases the box before "onStage" is due: the call still returns the child, but
    // the child ends without a parent and the grandchild hears nothing.
    EXPECT_EQ(raw->addChild(child), child);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(onStage, 0);
    // Left in place, the listener would run again at the next addChild, while raw still points to
    // the released box.
    child->removeListener(id);

    box = make<Sprite>();
    holder->addChild(box);
    box->addChild(child);
    EXPECT_EQ(onStage, 1);
    raw = box.get();
    box.reset();
    child->addEventListener(DisplayEvents::REMOVED, drop);
    // Here the box goes while the child is being taken out of it; the child must still be returned
    // and end up fully detached.
    EXPECT_EQ(raw->removeChild(child.get()), child);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(child->stage(), nullptr);
}
