/*
 * Feeds synthetic pointer input to a Stage and checks which object is picked, which listeners hear
 * of it and in what order. A test builds a small display tree, sends presses, moves and releases
 * in stage coordinates, then asks the stage what lies under a point or compares the log filled by
 * the fixture's listeners. The log grows as events arrive, so an expected list asserts order as
 * well as content. Siblings added later lie on top, which makes the addChild order part of a
 * scenario.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/PointerEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/StateButton.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using namespace vh;

namespace {

// The rectangle is drawn from the sprite's own origin and the sprite is then moved, so x and y are
// relative to the parent: a panel at x 200 and 100 wide covers 200 to 300 of an unmoved parent.
Ref<Sprite> panel(const std::string& name, double x, double y, double w, double h) {
    auto s = make<Sprite>();
    s->setName(name);
    s->graphics().beginFill(0x336699);
    s->graphics().drawRect(0, 0, w, h);
    s->setX(x);
    s->setY(y);
    return s;
}

struct Pointer : ::testing::Test {
    Ref<Stage> stage = make<Stage>();
    std::vector<std::string> log;

    // Each entry reads "type:listener", with "<target" added when the event was aimed at another
    // object and only bubbled here. The handler captures a plain pointer because a Ref held by the
    // object's own listener would keep that object alive.
    void watch(const Ref<DisplayObject>& o, const std::vector<std::string>& types) {
        for (const auto& t : types) {
            DisplayObject* self = o.get();
            o->addEventListener(t, [this, self](Event& e) {
                auto& m = static_cast<PointerEvent&>(e);
                std::string entry = m.type() + ":" + self->name();
                auto* target = static_cast<DisplayObject*>(m.target());
                // A stage left unnamed has an empty name, so it is written as "stage" to keep the
                // entry readable.
                if (target != self) entry += "<" + (target->name().empty() ? "stage" : target->name());
                log.push_back(entry);
            });
        }
    }
};

}  // namespace

// At (60, 60) both panels overlap and front wins because it was added later; hidden lies above
// both but is skipped as invisible. (10, 10) is in back alone. (400, 400) is outside the panels,
// so the stage itself is the target and its entry has no "<".
TEST_F(Pointer, TopmostVisibleObjectTakesThePressAndItBubbles) {
    auto back = panel("back", 0, 0, 100, 100), front = panel("front", 50, 50, 100, 100);
    auto hidden = panel("hidden", 0, 0, 300, 300);
    hidden->setVisible(false);
    stage->addChild(back);
    stage->addChild(front);
    stage->addChild(hidden);
    stage->setName("stage");
    watch(back, {PointerEvent::POINTER_DOWN});
    watch(front, {PointerEvent::POINTER_DOWN});
    watch(stage, {PointerEvent::POINTER_DOWN});
    stage->pointerDown(60, 60);
    stage->pointerDown(10, 10);
    stage->pointerDown(400, 400);
    EXPECT_EQ(log, (std::vector<std::string>{"pointerDown:front", "pointerDown:stage<front", "pointerDown:back",
                                             "pointerDown:stage<back", "pointerDown:stage"}));
}

// The target's position and scale are undone for the local point: x is (140 - 100) / 2 = 20 and y
// is 60 - 50 = 10, while stageX stays 140. The starting values of -1 make the test fail if the
// handler never runs.
TEST_F(Pointer, LocalCoordinatesAreTheTargets) {
    auto p = panel("p", 100, 50, 100, 100);
    p->setScaleX(2);
    stage->addChild(p);
    double lx = -1, ly = -1, sx = -1;
    p->addEventListener(PointerEvent::POINTER_DOWN, [&](Event& e) {
        auto& m = static_cast<PointerEvent&>(e);
        lx = m.localX;
        ly = m.localY;
        sx = m.stageX;
    });
    stage->pointerDown(140, 60);
    EXPECT_DOUBLE_EQ(lx, 20);
    EXPECT_DOUBLE_EQ(ly, 10);
    EXPECT_DOUBLE_EQ(sx, 140);
}

TEST_F(Pointer, PointerEnabledAndPointerChildrenSwitches) {
    auto under = panel("under", 0, 0, 200, 200);
    auto group = make<Sprite>();
    group->setName("group");
    auto item = panel("item", 0, 0, 50, 50);
    group->addChild(item);
    stage->addChild(under);
    stage->addChild(group);

    EXPECT_EQ(stage->objectUnderPoint(10, 10), item.get());
    // The item's drawing still catches the pointer, but the group now answers in its place.
    group->setPointerChildren(false);
    EXPECT_EQ(stage->objectUnderPoint(10, 10), group.get());
    group->setPointerEnabled(false);  // neither the group nor its children: the pointer goes through
    EXPECT_EQ(stage->objectUnderPoint(10, 10), under.get());
    // The group itself is still disabled here, so with the item disabled too nothing in it can
    // take the point.
    group->setPointerChildren(true);
    item->setPointerEnabled(false);  // a disabled leaf lets the pointer through to what is below
    EXPECT_EQ(stage->objectUnderPoint(10, 10), under.get());
    // The group stays disabled to the end, yet its item is found: disabling a container does not
    // shut out its children while pointerChildren is on.
    item->setPointerEnabled(true);
    EXPECT_EQ(stage->objectUnderPoint(10, 10), item.get());
}

// A Shape is never the answer here; a hit on its drawing counts for the Sprite that holds it. (5,
// 5) is about 64 pixels from the centre at (50, 50), beyond the radius of 50, so it falls through
// to the stage.
TEST_F(Pointer, ShapesGiveThePointerToTheirContainerByShape) {
    auto holder = make<Sprite>();
    holder->setName("holder");
    auto disc = make<Shape>();
    disc->graphics().beginFill(0);
    disc->graphics().drawCircle(50, 50, 50);
    holder->addChild(disc);
    stage->addChild(holder);
    EXPECT_EQ(stage->objectUnderPoint(50, 50), holder.get());
    EXPECT_EQ(stage->objectUnderPoint(5, 5), stage.get());  // inside the box, outside the disc
}

// The area is a child of s, so it covers x 200 to 210 and y 0 to 10 on the stage. (50, 50) is on
// the drawing of s but no longer counts, and (205, 5) yields s rather than the area. Being
// invisible does not stop the area from serving as a hit area.
TEST_F(Pointer, HitAreaReplacesTheSpritesOwnShape) {
    auto s = panel("s", 0, 0, 100, 100);
    auto area = panel("area", 200, 0, 10, 10);
    area->setVisible(false);
    s->addChild(area);
    s->setHitArea(area);
    stage->addChild(s);
    EXPECT_EQ(stage->objectUnderPoint(50, 50), stage.get());
    EXPECT_EQ(stage->objectUnderPoint(205, 5), s.get());
}

// Three gestures run in turn: a press and release on a gives pointerUp and then click; a press on
// a released over b gives pointerUp on b and no click; a cancelled press gives pointerUp on a
// alone.
TEST_F(Pointer, ClickOnlyWhenReleasedOnTheSameObject) {
    auto a = panel("a", 0, 0, 100, 100), b = panel("b", 200, 0, 100, 100);
    stage->addChild(a);
    stage->addChild(b);
    watch(a, {PointerEvent::CLICK, PointerEvent::POINTER_UP});
    watch(b, {PointerEvent::CLICK, PointerEvent::POINTER_UP});
    stage->pointerDown(10, 10);
    stage->pointerUp(20, 20);
    stage->pointerDown(10, 10);
    stage->pointerMove(250, 10);
    stage->pointerUp(250, 10);
    stage->pointerDown(10, 10);
    stage->pointerCancel();  // the touch was taken away: released, not clicked
    EXPECT_EQ(log, (std::vector<std::string>{"pointerUp:a", "click:a", "pointerUp:b", "pointerUp:a"}));
    EXPECT_FALSE(stage->pointerPressed());
}

// Entering goes from the outside in and leaving from the inside out. At (200, 200) the pointer is
// off inner but still on its parent, so only inner is left; outer is left when the pointer reaches
// other, and before other is entered.
TEST_F(Pointer, EnterAndLeaveFollowTheObjectUnderThePointer) {
    auto outer = panel("outer", 0, 0, 300, 300);
    auto inner = panel("inner", 10, 10, 50, 50);
    auto other = panel("other", 400, 0, 50, 50);
    outer->addChild(inner);
    stage->addChild(outer);
    stage->addChild(other);
    for (auto& o : {Ref<DisplayObject>(outer), Ref<DisplayObject>(inner), Ref<DisplayObject>(other)})
        watch(o, {PointerEvent::POINTER_ENTER, PointerEvent::POINTER_LEAVE});
    stage->pointerMove(20, 20);   // onto inner (inside outer)
    stage->pointerMove(25, 25);   // no change
    stage->pointerMove(200, 200); // off inner, still on outer
    stage->pointerMove(410, 10);  // to other
    EXPECT_EQ(log, (std::vector<std::string>{"pointerEnter:outer", "pointerEnter:inner", "pointerLeave:inner", "pointerLeave:outer",
                                             "pointerEnter:other"}));
}

TEST_F(Pointer, ObjectRemovedInItsOwnHandlerIsSafe) {
    auto a = panel("a", 0, 0, 100, 100);
    stage->addChild(a);
    // This drops the tree's reference and the test's own while the panel's event is still being
    // delivered. The move and release that follow must cope with a pressed object that is gone,
    // and the hover falls back to the stage.
    a->addEventListener(PointerEvent::POINTER_DOWN, [&](Event&) { stage->removeChild(a.get()); a.reset(); });
    stage->pointerDown(10, 10);
    stage->pointerMove(20, 20);
    stage->pointerUp(20, 20);
    EXPECT_EQ(stage->hoverTarget(), stage.get());
}

// The hit state alone decides where the button reacts: it is 50 wide and the button stands at x
// 100, so that is 100 to 150, although the drawings reach 200.
TEST_F(Pointer, StateButtonShowsStateForThePointer) {
    auto up = panel("up", 0, 0, 100, 40), over = panel("over", 0, 0, 100, 40), down = panel("down", 0, 0, 100, 40);
    auto hit = panel("hit", 0, 0, 50, 40);
    auto button = make<StateButton>(up, over, down, hit);
    button->setName("button");
    button->setX(100);
    stage->addChild(button);
    watch(button, {PointerEvent::CLICK});
    EXPECT_EQ(button->currentState(), up.get());
    EXPECT_EQ(up->stage(), stage.get());  // the state on show is on the tree (its timeline plays)
    stage->pointerMove(160, 10);  // over the up state's drawing but outside the hit state
    EXPECT_EQ(button->state(), StateButton::State::up);
    stage->pointerMove(110, 10);
    EXPECT_EQ(button->currentState(), over.get());
    EXPECT_TRUE(stage->wantsHandCursorNow());
    stage->pointerDown(110, 10);
    EXPECT_EQ(button->currentState(), down.get());
    // The pointer is still on the button after the release, so it goes back to the over state;
    // only moving away brings up.
    stage->pointerUp(110, 10);
    EXPECT_EQ(button->currentState(), over.get());
    stage->pointerMove(500, 300);
    EXPECT_EQ(button->currentState(), up.get());
    EXPECT_EQ(log, (std::vector<std::string>{"click:button"}));
    button->setEnabled(false);
    stage->pointerMove(110, 10);
    EXPECT_EQ(button->state(), StateButton::State::up);
}

// The mask was added after content and covers (10, 10), so as an ordinary panel it would be picked
// first. (100, 100) is inside content but outside the 50 by 50 mask, so content does not take it.
TEST_F(Pointer, MasksAndMaskObjectsClipThePointer) {
    auto content = panel("content", 0, 0, 200, 200);
    auto m = panel("mask", 0, 0, 50, 50);
    stage->addChild(content);
    stage->addChild(m);
    content->setMask(m);
    EXPECT_TRUE(m->isMask());
    EXPECT_EQ(stage->objectUnderPoint(10, 10), content.get());  // the mask itself takes nothing
    EXPECT_EQ(stage->objectUnderPoint(100, 100), stage.get());
}

// A container squashed to no area (a scale of 0 on either axis, turned or not, or inside a
// parent at scale 0) covers nothing: the pointer goes to what lies beneath it, wherever it
// lands, and a shape test finds nothing either. Its content covers its own origin, which is
// where a degenerate transform would send every point if it were inverted blindly.
TEST_F(Pointer, ObjectWithoutAreaCatchesNoPointer) {
    // onParent puts the matrix on the container that holds both objects instead of on each of
    // them.
    struct Case { const char* what; Matrix m; bool onParent; };
    const Case cases[] = {
        {"scale 0", Matrix(0, 0, 0, 0, 400, 240), false},
        {"x scale 0", Matrix(0, 0, 0, 1, 400, 240), false},
        {"y scale 0", Matrix(1, 0, 0, 0, 400, 240), false},
        {"turned a quarter, x scale 0", Matrix(0, 0, -1, 0, 400, 240), false},
        {"parent at scale 0", Matrix(0, 0, 0, 0, 400, 240), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own stage, so objects from one case cannot catch the pointer in the
        // next.
        auto s = make<Stage>();
        auto back = panel("back", 0, 0, 800, 480);
        auto button = make<StateButton>();
        button->setUpState(panel("up", -50, -50, 100, 100));
        auto cover = panel("cover", -50, -50, 100, 100);
        auto holder = make<Sprite>();
        holder->addChild(cover);
        holder->addChild(button);
        s->addChild(back);
        s->addChild(holder);
        if (c.onParent) {
            holder->setTransformMatrix(c.m);
        } else {
            cover->setTransformMatrix(c.m);
            button->setTransformMatrix(c.m);
        }
        // Guards the setup: if the transform had kept some area, the checks below would test
        // something else.
        ASSERT_EQ((c.onParent ? holder : cover)->transformMatrix().determinant(), 0);
        // The first point is where the squashed objects collapse to; the other two are far from
        // it, near opposite corners of back.
        for (Point p : {Point{400, 240}, Point{10, 10}, Point{790, 470}}) {
            EXPECT_EQ(s->objectUnderPoint(p.x, p.y), back.get()) << p.x << "," << p.y;
            EXPECT_FALSE(cover->hitsPoint(p.x, p.y, true));
        }
    }
}
