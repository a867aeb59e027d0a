/*
 * Drives an alert overlay on a real stage with simulated pointer presses above a game sprite that
 * fills the stage. The test queues alerts on the dialog, advances a frame so that the overlay
 * catches up, and clicks buttons at coordinates read from the overlay's own layout. Answers and
 * game clicks are collected in the fixture, so a click can be shown to have reached the alert, the
 * game or neither. A change in the dialog shows on the overlay at the next advanceFrame, which
 * makes the order of frames and clicks matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/PointerEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/native/AlertOverlay.h"

namespace vh {
namespace {

struct AlertOverlayTest : ::testing::Test {
    AlertDialog dialog;
    Ref<Stage> stage = make<Stage>();
    Ref<AlertOverlay> overlay = make<AlertOverlay>(dialog);
    Ref<Sprite> game = make<Sprite>();
    int gameClicks = 0;
    std::vector<std::string> answers;

    void SetUp() override {
        // The filled rectangle gives the game something to hit at every stage position, so a click
        // that gets past the overlay is counted.
        game->graphics().beginFill(0x336699);
        game->graphics().drawRect(0, 0, Stage::STAGE_WIDTH, Stage::STAGE_HEIGHT);
        game->addEventListener(PointerEvent::CLICK, [this](Event&) { ++gameClicks; });
        stage->addChild(overlay);
        stage->addChild(game);  // added later, yet the alert must come out on top
    }
    // The title is copied into the callback, so an answer records which alert it belongs to as
    // well as the button index, as in "first:1".
    void show(const std::string& title) {
        dialog.show(title, "text of " + title, "yes", "no", [this, title](int i) {
            answers.push_back(title + ":" + std::to_string(i));
        });
    }
    void click(double x, double y) {
        stage->pointerDown(x, y);
        stage->pointerUp(x, y);
    }
    // The centre is found from the laid-out button rather than fixed numbers, so a changed panel
    // layout does not break the clicks. The panel and button must already exist.
    Point centreOf(const std::string& button) const {
        auto panel = overlay->getChild<Sprite>("panel");
        auto b = panel->getChild<Sprite>(button);
        Rectangle r = b->getBounds(nullptr);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
};

TEST_F(AlertOverlayTest, ShowsThePendingAlertOnTopAndAnswersTheButtonClicked) {
    stage->advanceFrame();
    EXPECT_FALSE(overlay->visible());
    // With nothing pending the hidden overlay must let clicks through to the game.
    click(10, 10);
    EXPECT_EQ(gameClicks, 1);

    show("first");
    show("second");
    stage->advanceFrame();
    ASSERT_TRUE(overlay->visible());
    EXPECT_EQ(stage->getChildIndex(overlay.get()), stage->numChildren() - 1);
    auto panel = overlay->getChild<Sprite>("panel");
    EXPECT_EQ(panel->getChild<TextField>("title")->text(), "first");
    EXPECT_EQ(panel->getChild<TextField>("text")->text(), "text of first");

    click(5, 5);  // on the dim layer: neither answers nor reaches the game below
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(gameClicks, 1);

    Point no = centreOf("button1");
    click(no.x, no.y);
    // The button is still at the same spot, because no frame has passed since the first answer.
    // The click must neither answer "second" nor fall through to the game.
    click(no.x, no.y);  // the second alert is not up yet: this click answers nothing
    EXPECT_EQ(answers, (std::vector<std::string>{"first:1"}));
    EXPECT_EQ(gameClicks, 1);

    stage->advanceFrame();
    ASSERT_TRUE(overlay->visible());
    EXPECT_EQ(overlay->getChild<Sprite>("panel")->getChild<TextField>("title")->text(), "second");
    Point yes = centreOf("button0");
    click(yes.x, yes.y);
    // The last answer leaves nothing pending, and this frame hides the overlay, so the following
    // click reaches the game again.
    stage->advanceFrame();
    EXPECT_EQ(answers, (std::vector<std::string>{"first:1", "second:0"}));
    EXPECT_FALSE(overlay->visible());
    click(10, 10);
    EXPECT_EQ(gameClicks, 2);
}

}  // namespace
}  // namespace vh
