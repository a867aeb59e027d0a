/*
 * Checks the confirm dialog, the name registration and the sliding tip banner by tapping and
 * typing on a simulated stage. Dialog and registration tests follow the input through to the
 * callback or the player's stats. The banner tests need time tweens as well as frames, so they
 * step both together. Tweens live in shared static state, which the fixture empties after each of
 * its tests.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/ui/PanelAlertPrompt.h"
#include "game/ui/PanelPrompt.h"
#include "game/ui/PanelRegister.h"
#include "game/ui/ScreenParts.h"
#include "platform/tween/TimeTweens.h"
#include "game/support/MenuStage.h"

using namespace varnholt;
using namespace varnholt::test;

namespace {

struct Dialogs : MenuStage {
    // Tweens are dropped before the stage is torn down, so none is left to act on objects of a
    // finished test.
    void TearDown() override {
        vh::TimeTweens::clear();
        MenuStage::TearDown();
    }
    // Frames with the time tweens moving, as the frame loop moves them.
    void tweenFrames(int n) {
        // Each step is 1000/45, about 22.2 ms, so 45 steps make one second and 40 make about 0.89
        // s.
        for (int i = 0; i < n; ++i) {
            frame();
            vh::TimeTweens::advance(1000.0 / 45);
        }
    }
};

TEST_F(Dialogs, ConfirmDialogAnswersOnceAfterItHasGone) {
    struct Case { const char* title; const char* text; const char* button; std::optional<bool> answer; const char* shownTitle; };
    const Case cases[] = {
        {"提示", "生命值不足,是否购买？", "btnConfirm", true, "提示"},
        {"退出", "确定退出？", "btnBack", false, "退出"},
        {"", "", "btnConfirm", true, "提示"},  // no texts: the drawn ones stay
        {"", "", "btnBack", std::nullopt, "提示"},  // no callback: closes and calls nothing
    };
    startReturning();
    for (const Case& c : cases) {
        std::vector<bool> answers;
        bool onDisplay = true;
        std::function<void(bool)> callback;
        // Looks for the dialog from inside the callback, which shows whether it was already off
        // the display when the answer came.
        if (c.answer) callback = [&](bool a) {
            answers.push_back(a);
            onDisplay = top<PanelAlertPrompt>() != nullptr;
        };
        shell->alertPrompt(c.title, c.text, callback);
        auto* dialog = top<PanelAlertPrompt>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(textOf(*dialog, "titleTF"), c.shownTitle);
        if (*c.text) {
            EXPECT_EQ(textOf(*dialog, "promptTF"), c.text);
        }
        // The bounds are taken before the first tap because the dialog is gone when the second one
        // needs them.
        const vh::Rectangle r = part(*dialog, c.button).getBounds(nullptr);
        tap(r.x + 10, r.y + 10);
        tap(r.x + 10, r.y + 10);  // a second tap finds no dialog
        EXPECT_EQ(top<PanelAlertPrompt>(), nullptr) << c.button;
        if (c.answer) {
            EXPECT_EQ(answers, std::vector<bool>{*c.answer});
            EXPECT_FALSE(onDisplay) << "answered after leaving the display";
        }
    }
}

// acceptedName gives the name to store, or nothing when it is refused. Spaces at both ends go, the
// ideographic space included, and the length is cut to ten code points. In "abcdefghi jk" the cut
// leaves nine letters and a space, and that space goes too. Blank names and names with control
// characters are refused.
TEST(RegistrationName, LimitsAndRefusals) {
    struct Case { const char* typed; std::optional<std::string> stored; };
    const Case cases[] = {
        {"骑士", "骑士"},
        {"  Ada  ", "Ada"},
        {"\u3000勇者\u3000", "勇者"},
        {"一二三四五六七八九十", "一二三四五六七八九十"},
        {"一二三四五六七八九十十一", "一二三四五六七八九十"},  // cut after 10 code points, never inside one
        {"abcdefghi jk", "abcdefghi"},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"a\tb", std::nullopt},
        {"bell\a", std::nullopt},
        {"\xe9t\xe9", std::nullopt},  // not UTF-8
    };
    for (const Case& c : cases) EXPECT_EQ(PanelRegister::acceptedName(c.typed), c.stored) << c.typed;
}

TEST_F(Dialogs, RegistrationOfAChineseNameOnTheFirstStart) {
    start();
    loadArchive();
    shell->cinematicsComplete();
    auto* reg = top<PanelRegister>();
    ASSERT_NE(reg, nullptr);
    frame();
    tapPart(part(*reg, "btnConfirm"));
    EXPECT_NE(top<PanelRegister>(), nullptr) << "no name: it stays";
    tapPart(*reg->input());  // a tap elsewhere ended the edit: the player taps the field again
    stage->textInput("   ");
    tapPart(part(*reg, "btnConfirm"));
    EXPECT_NE(top<PanelRegister>(), nullptr) << "only spaces: it stays";
    // Clears the spaces, which would otherwise use up part of the ten characters the field takes.
    reg->input()->setText("");
    tapPart(*reg->input());
    stage->textInput("银色骑士阿尔文·冯·霍恩海姆");
    EXPECT_EQ(reg->input()->text(), "银色骑士阿尔文·冯·") << "the field takes 10 characters";
    tapPart(part(*reg, "btnConfirm"));
    EXPECT_EQ(top<PanelRegister>(), nullptr);
    EXPECT_EQ(Global::gameStats->userName, std::optional<std::string>("银色骑士阿尔文·冯·"));
    EXPECT_FALSE(Global::gameStats->firstPlay) << "the shell registered the name";
}

// The strip starts below the visible edge at y 480, slides up, rests and slides out again. The 40
// + 225 + 30 steps come to about 6.6 s, by which time the banner has gone.
TEST_F(Dialogs, TipBannerSlidesRestsAndLeaves) {
    startReturning();
    shell->showPromptPanel("小心岩浆！");
    auto* banner = top<PanelPrompt>();
    ASSERT_NE(banner, nullptr);
    const double h = banner->strip()->height();
    EXPECT_DOUBLE_EQ(banner->strip()->y(), 480);
    tweenFrames(40);  // 0.8 s and a little
    EXPECT_DOUBLE_EQ(banner->strip()->y(), 480 - h + PanelPrompt::HIDDEN_EDGE);
    tweenFrames(45 * 5);
    EXPECT_NE(top<PanelPrompt>(), nullptr) << "still resting";
    tweenFrames(30);
    EXPECT_EQ(top<PanelPrompt>(), nullptr) << "slid out and removed";

    shell->showPromptPanel("第一条");
    tweenFrames(45 * 3);
    shell->showPromptPanel("第二条");
    EXPECT_DOUBLE_EQ(banner->strip()->y(), 480) << "a new tip starts again from the bottom edge";
    // This is 7 s after the first tip and 4 s after the second. The first tip's removal would have
    // come by about 6.6 s, so a banner still present belongs to the second tip's own timing.
    tweenFrames(45 * 4);
    EXPECT_NE(top<PanelPrompt>(), nullptr) << "the first tip's pending removal was dropped";
    EXPECT_EQ(dynamic_cast<vh::TextField&>(*banner->strip()->getChildAt(1)).text(), "第二条");
}

// Takes the banner away after about 0.22 s, during its upward slide, then runs 7 s of tweens,
// longer than a full showing. The weak pointer shows that no tween keeps the banner alive.
TEST_F(Dialogs, BannerLeftMidSlideCallsNothingAfterwards) {
    startReturning();
    shell->showPromptPanel("再见");
    tweenFrames(10);
    auto* banner = top<PanelPrompt>();
    std::weak_ptr<vh::DisplayObject> weak = banner->self();
    banner->dispose();
    ScreenParts::detach(*banner);
    stop();  // the shell and its banner go
    tweenFrames(45 * 7);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(vh::TimeTweens::activeCount(), 0u);
}

}  // namespace
