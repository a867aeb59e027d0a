/*
 * Checks buttons through clicks, hovering and direct calls, comparing timeline frames, phases and
 * a log of callbacks. A button's behaviour depends on how it is set up: a plain one returns to
 * rest after each click, a grouped one stays selected until its group is deactivated, and a toggle
 * alternates. The fixture puts an InterfaceMain on the stage, and each button is both added to it
 * as a child and registered with it before init. Later tests cover disabling, transparency,
 * callbacks given by name, and destruction, including from inside a callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/interfaceUtils/buttons/BasicButton.h"
#include "game/support/ToolkitFixture.h"

using namespace varnholt;
using vh::Ref;

namespace {

// Buttons on a registry on the stage; every callback logs "select:<name>" or "unselect:<name>".
struct Buttons : test::ToolkitFixture {
    Ref<InterfaceMain> ui = vh::make<InterfaceMain>();
    std::vector<std::string> log;

    void SetUp() override {
        // The base fixture goes first, because the registry is added to the stage right after it.
        ToolkitFixture::SetUp();
        stage->addChild(ui);
    }

    Ref<BasicButton> button(const std::string& symbol, const std::string& name, double x,
                            const std::string& group = "none", bool trig = false) {
        auto b = make<BasicButton>(symbol);
        b->setName(name);
        b->setX(x);
        // Group and toggle mode are set before registration and init, since the resting look
        // chosen by init depends on the kind of button.
        b->group = group;
        b->trig = trig;
        ui->addChild(b);
        ui->addButton(b);
        b->init();
        b->setSelectFunction([this](InterfaceItem& i) { log.push_back("select:" + i.name()); });
        b->setUnselectFunction([this](InterfaceItem& i) { log.push_back("unselect:" + i.name()); });
        return b;
    }
    // Clicks 50 to the right of the button's left edge at a height of 20. Tests with several
    // buttons space them at least 120 apart, so the click meets only the intended one.
    void clickOn(const Ref<BasicButton>& b) { click(b->x() + 50, 20); }
};

TEST_F(Buttons, InitRestsOnTheUnselectedLookAndReadsThePhases) {
    auto tab = button("t.tab", "tab", 0, "tabs");
    // 12 is the last frame of the unselect phase, so the button starts as if that phase had
    // already played out.
    EXPECT_EQ(tab->currentFrame(), 12);
    EXPECT_FALSE(tab->isPlaying());
    EXPECT_TRUE(tab->isActive);
    EXPECT_EQ(tab->phaseOf("rollover").start, 1);
    EXPECT_EQ(tab->phaseOf("rollover").end, 3);
    EXPECT_EQ(tab->phaseOf("unselect").end, 12);
    EXPECT_FALSE(tab->phaseOf("disabled").present());
    EXPECT_EQ(tab->overFrame(), 1);

    auto push = button("t.push", "push", 200);
    EXPECT_EQ(push->currentFrame(), 1) << "without an unselect phase it stays on frame 1";
}

TEST_F(Buttons, PushButtonPlaysItsSelectLookOnEveryClickAndRests) {
    auto push = button("t.push", "push", 0);
    clickOn(push);
    EXPECT_EQ(log, (std::vector<std::string>{"select:push"}));
    EXPECT_FALSE(push->selected) << "a push button is never left selected";
    EXPECT_EQ(push->phase, "selected");
    EXPECT_EQ(push->currentFrame(), 7);
    // The select look runs from frame 7 to 12, so five frames bring it to its end, where it stops
    // and the phase becomes "none".
    frames(5);
    EXPECT_EQ(push->currentFrame(), 12);
    EXPECT_EQ(push->phase, "none");
    EXPECT_FALSE(push->isPlaying());
    clickOn(push);
    EXPECT_EQ(log.size(), 2u) << "it can be clicked again at once";
}

TEST_F(Buttons, GroupedButtonStaysSelectedUntilTheGroupIsDeactivated) {
    auto a = button("t.tab", "a", 0, "tabs");
    auto b = button("t.tab", "b", 120, "tabs");
    auto c = button("t.tab", "c", 240, "tabs");
    clickOn(a);
    EXPECT_TRUE(a->selected);
    EXPECT_EQ(a->phase, "selected");
    // Moves into the select look, so that a jump to the rollover phase, which starts at frame 1,
    // would show up in the comparison.
    frames(2);
    int frame = a->currentFrame();
    stage->pointerMove(500, 300);  // out of it and back over it
    stage->pointerMove(a->x() + 50, 20);
    EXPECT_EQ(a->currentFrame(), frame) << "hover is ignored while selected";
    clickOn(a);
    EXPECT_EQ(log, (std::vector<std::string>{"select:a"})) << "a second click does nothing";

    ui->deactivateGroup("tabs");
    EXPECT_FALSE(a->selected);
    EXPECT_EQ(a->phase, "unselected");
    // Deactivation starts the unselect phase at its first frame; two more frames would reach the
    // resting frame 12.
    EXPECT_EQ(a->currentFrame(), 10);
    EXPECT_EQ(log.back(), "unselect:a");
    EXPECT_FALSE(b->selected);
    EXPECT_FALSE(c->selected);
    // The log now ends in a new select, so the button can be chosen again after its group was
    // deactivated.
    clickOn(a);
    EXPECT_EQ(log.back(), "select:a");
}

TEST_F(Buttons, DeactivateGroupWithoutASelectedButtonChangesNothing) {
    auto a = button("t.tab", "a", 0, "tabs");
    auto b = button("t.tab", "b", 120, "tabs");
    ui->deactivateGroup("tabs");
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(a->currentFrame(), 12);
    // An empty phase means the button has not entered one since init, unlike "none", which follows
    // a finished phase.
    EXPECT_EQ(b->phase, "");
}

TEST_F(Buttons, ToggleAlternatesSelectAndUnselect) {
    auto t = button("t.toggle", "t", 0, "none", true);
    EXPECT_EQ(t->currentFrame(), 2) << "a toggle rests on the last frame of its rollout phase";
    clickOn(t);
    EXPECT_TRUE(t->selected);
    // Selecting jumps to frame 3 and unselecting to frame 6, so the frame shows which of the two
    // the click caused.
    EXPECT_EQ(t->currentFrame(), 3);
    clickOn(t);
    EXPECT_FALSE(t->selected);
    EXPECT_EQ(t->currentFrame(), 6);
    clickOn(t);
    EXPECT_EQ(log, (std::vector<std::string>{"select:t", "unselect:t", "select:t"}));
    EXPECT_TRUE(t->isActive);
}

TEST_F(Buttons, SubSelectiveToggleShowsItsLooksOnItsFirstChild) {
    auto t = button("t.subToggle", "t", 0, "none", true);
    ASSERT_TRUE(t->subSelective());
    // The looks are on this child's timeline, so its frame has to be checked and not the button's
    // own.
    auto look = std::dynamic_pointer_cast<vh::TimelineClip>(t->getChildAt(0));
    EXPECT_EQ(look->currentFrame(), 3);
    clickOn(t);
    EXPECT_EQ(look->currentFrame(), 1);
    // The click first moves the pointer over the button, and that hover still plays on the
    // button's own timeline.
    EXPECT_EQ(t->currentFrame(), 3) << "the button itself only showed its hover look";
    clickOn(t);
    EXPECT_EQ(look->currentFrame(), 3);
}

TEST_F(Buttons, SilentSelectOfAGroupedButtonCallsNothingAndIsDeafUntilUnselect) {
    auto a = button("t.tab", "a", 0, "tabs");
    button("t.tab", "b", 120, "tabs");
    a->select(true);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(a->selected);
    // A click on a grouped button is ignored while it is selected, but a silent select also turns
    // isActive off. The silent unselect below must turn it on again.
    EXPECT_FALSE(a->isActive);
    clickOn(a);
    EXPECT_TRUE(log.empty());
    a->unselect(true);
    EXPECT_TRUE(a->isActive);
    EXPECT_TRUE(log.empty());
    clickOn(a);
    EXPECT_EQ(log, (std::vector<std::string>{"select:a"}));
}

TEST_F(Buttons, DisableWhileHovered) {
    auto plain = button("t.tab", "plain", 0);
    auto fading = button("t.fading", "fading", 200);
    for (auto& b : {plain, fading}) {
        // The pointer has to be over the button first, so that disable has a hover look to end.
        stage->pointerMove(b->x() + 50, 20);
        ASSERT_EQ(b->phase, "over");
        b->disable();
        EXPECT_EQ(b->phase, "out") << b->name();
        EXPECT_FALSE(b->isActive);
        // Takes the pointer off the button before the next one is tried.
        stage->pointerMove(600, 400);
    }
    // Without a disabled phase the button is dimmed to half and keeps the roll-out look. The
    // fading one has such a phase and shows it at full opacity.
    EXPECT_DOUBLE_EQ(plain->alpha(), 0.5);
    EXPECT_EQ(plain->currentFrame(), 4) << "the roll-out look";
    EXPECT_DOUBLE_EQ(fading->alpha(), 1);
    EXPECT_EQ(fading->currentFrame(), 5) << "its disabled phase";

    clickOn(plain);
    clickOn(fading);
    EXPECT_TRUE(log.empty());
    plain->enable();
    fading->enable();
    EXPECT_DOUBLE_EQ(plain->alpha(), 1);
    EXPECT_EQ(fading->currentFrame(), 7) << "its activate label";
    clickOn(plain);
    EXPECT_EQ(log, (std::vector<std::string>{"select:plain"}));
}

TEST_F(Buttons, FadingBelowTwoTenthsMakesItDeaf) {
    auto b = button("t.tab", "b", 0, "tabs");
    button("t.tab", "other", 200, "tabs");
    b->setAlpha(0.1);
    clickOn(b);
    EXPECT_TRUE(log.empty());
    // A property written by name must restore the hearing just as setAlpha would; otherwise a
    // button faded in by a tween would stay deaf.
    b->writeProperty("alpha", 1);  // the way a tween writes it
    clickOn(b);
    EXPECT_EQ(log, (std::vector<std::string>{"select:b"}));
    // The click above left this grouped button selected, and a selected one is exempt from the
    // alpha rule.
    b->setAlpha(0.1);
    EXPECT_TRUE(b->isActive) << "a selected button keeps hearing";
}

TEST_F(Buttons, HandCursorOnlyWithASelectCallbackWhileActive) {
    auto b = button("t.tab", "b", 0);
    stage->pointerMove(50, 20);
    EXPECT_TRUE(stage->wantsHandCursorNow());
    // The pointer does not move again in this test, so each cursor check has to follow the
    // button's current state and not the last hover.
    b->setSelectFunction(nullptr);
    EXPECT_FALSE(stage->wantsHandCursorNow());
    b->setSelectFunction([](InterfaceItem&) {});
    b->disable();
    EXPECT_FALSE(stage->wantsHandCursorNow());
}

TEST_F(Buttons, NamedCallbacksAreResolvedOneFrameAfterRegistration) {
    std::vector<std::string> calls;
    FrontMethods::add("onShowShop", [&](InterfaceItem& i) { calls.push_back("shop:" + i.name()); });
    // Built by hand, because the fixture's helper sets its callbacks directly and would hide the
    // lookup by name.
    auto b = make<BasicButton>("t.push");
    b->setName("b");
    b->fctS = "onShowShop";
    // The test registers no method of this name, and the valid name beside it must resolve all the
    // same.
    b->fctU = "noSuchMethod";
    ui->addChild(b);
    ui->addButton(b);
    b->init();
    clickOn(b);
    EXPECT_TRUE(calls.empty()) << "not resolved yet";
    // The names are looked up in this frame, so the same click now reaches the method.
    frames(1);
    clickOn(b);
    EXPECT_EQ(calls, (std::vector<std::string>{"shop:b"}));
}

TEST_F(Buttons, DestroyedButtonIsNeverCalledNorCallsBack) {
    bool called = false;
    FrontMethods::add("hideParent", [&](InterfaceItem&) { called = true; });
    auto b = make<BasicButton>("t.push");
    b->fctS = "hideParent";
    ui->addChild(b);
    ui->addButton(b);
    b->init();
    b->vars["row"] = 3;
    // Destroyed before the first frame passes, while the lookup of its callback name is still
    // pending.
    b->destroy();
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_TRUE(b->vars.empty());
    EXPECT_TRUE(b->myGroup.expired());
    frames(2);
    // A direct call on the destroyed button must not reach the method either.
    b->select();
    EXPECT_FALSE(called) << "the pending resolution was cancelled";
    ui->removeButton(b.get());
    // The weak pointer expires only if neither the registry nor the stage nor a pending task still
    // owns the button.
    std::weak_ptr<BasicButton> weak = b;
    b.reset();
    frames(2);
    EXPECT_TRUE(weak.expired());
}

TEST_F(Buttons, CallbackThatDestroysItsButtonEndsTheSelect) {
    auto b = button("t.tab", "b", 0, "tabs");
    button("t.tab", "c", 200, "tabs");
    b->setSelectFunction([](InterfaceItem& i) { i.destroy(); });
    // The local reference keeps the object alive while its own callback destroys it, so its state
    // can still be read below.
    clickOn(b);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_FALSE(b->isActive);
    // The phase shows that select did not carry on with its selected look after the callback
    // returned.
    EXPECT_NE(b->phase, "selected");
}

}  // namespace
