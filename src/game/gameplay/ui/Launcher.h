#pragma once

#include "game/display/framer/DelayedTask.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/display/Sprite.h"
#include "platform/timeline/TimelineClip.h"
#include "platform/tween/FrameTween.h"

namespace varnholt {

// The launch meter: a gauge that swings up and down until the player's first press, whose
// reading becomes the run's launch percent (a press in the top tenth is a perfect launch,
// worth 1.05), followed by a reaction picture of the throw.
//
// One object for the application's life, made on first use; the tower's back wall carries it
// on its bottom panel and hides it once the tower has scrolled past it. Armed by show at each
// run start, started by "beginLaunching" on the bus; the press sends "launchChar".
class Launcher : public vh::Sprite {
public:
    // The reading above which a press is perfect, and what a perfect press is worth.
    static constexpr double PERFECT = 0.9;
    static constexpr double PERFECT_VALUE = 1.05;
    static constexpr double MIN_THROW = 0.1;
    static constexpr int SWING_FRAMES = 45;
    static constexpr int MEME_HIDE_DELAY = 40;
    static constexpr double MEME_X = 125, MEME_Y = 200;

    // The one meter, or null before it is made.
    static vh::Ref<Launcher> instance;
    // The one meter, made on the first call.
    static const vh::Ref<Launcher>& getInstance();

    Launcher();
    ~Launcher() override;

    // Arms the meter for a new run; the flag has no effect.
    void show(bool unused = false);
    // Hides the meter at once and its reaction picture 40 frames later.
    virtual void hide();

    // The reaction picture (1 worst to 8 best) for a launch percent and a draw r in [0, 1).
    static int pictureFor(double percent, double r);

    // 0 to 1 while swinging; 0.1 to 0.9, or 1.05, after the press.
    double percentThrow = 0;
    vh::Ref<vh::DisplayObject> bar;
    vh::Ref<vh::TimelineClip> meme;
    vh::Ref<vh::FrameTween> gtUpdate;

private:
    void onBeginLaunching(vh::Event& event);
    void launch();
    void redraw();
    vh::TimelineClip* memePictures() const;

    vh::Ref<DelayedTask> dtHide_;
    // The player's press is handed to this meter (until its launch).
    bool armed_ = false;
};

}  // namespace varnholt
