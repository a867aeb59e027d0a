#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"

namespace vh {

class TextField;

// The root of the display tree: an 800 by 480 logical stage (stretched to the screen by the
// renderer), the frame rate, pointer, key and text input.
//
// The frame loop calls, every display frame: the input functions (pointer*, key*, text*)
// for what arrived, then advanceFrame(), then renders. All of it on the game thread. Input
// functions dispatch at once; they may be called from listeners (nested dispatch).
class Stage : public DisplayObjectContainer {
public:
    static constexpr int STAGE_WIDTH = 800;
    static constexpr int STAGE_HEIGHT = 480;

    Stage();
    ~Stage() override;

    int stageWidth() const { return STAGE_WIDTH; }
    int stageHeight() const { return STAGE_HEIGHT; }
    // The device's full-screen size in pixels; set by the frame loop.
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void setScreenSize(int w, int h);

    // Frames per second; the frame loop reads it before each frame, so a change takes effect
    // from the next frame. Values outside 0.01..1000 are clamped.
    double frameRate() const { return frameRate_; }
    void setFrameRate(double fps);

    // Steps 2 to 4 of one display frame:
    //   advanceTimelines over the stage's tree; the per-frame event ("frame") to every
    //   display object that listens to it, on the tree or not, in order of its listeners'
    //   highest priority (higher first), then of when the object started listening; then
    //   runFrameScripts over the tree.
    // Allocates nothing once warm. Not reentrant: a call from inside it is ignored.
    void advanceFrame();
    // The number of advanceFrame calls so far.
    std::uint64_t frameCount() const { return frameCount_; }

    // Pointer input in stage coordinates. The pointer goes to the topmost visible object under
    // it that takes the pointer (see DisplayObject::pointerEnabled,
    // DisplayObjectContainer::pointerChildren, Sprite::hitArea, StateButton) or else to the
    // stage, as PointerEvents that bubble up to the stage. click: released on the object it was
    // pressed on. pointerLeave/pointerEnter (and pointerOut/pointerOver) when the object under the pointer
    // changes.
    void pointerDown(double x, double y);
    void pointerUp(double x, double y);
    void pointerMove(double x, double y);
    // The pointer is gone (touch cancelled): a pointerUp where it was, but no click.
    void pointerCancel();
    // Focus lost: releases the pointer (as pointerCancel) and every key held (keyUp).
    void cancelAll();
    double pointerX() const { return pointerX_; }
    double pointerY() const { return pointerY_; }
    bool pointerPressed() const { return pressed_.get() != nullptr; }
    // How many pointerDown and pointerUp calls the stage has handled (a driver playing from
    // outside sees by them that its presses arrived).
    std::uint64_t pointerDowns() const { return pointerDowns_; }
    std::uint64_t pointerUps() const { return pointerUps_; }
    // The object under the pointer after the last pointer event (the stage when nothing
    // else); null before any.
    DisplayObject* hoverTarget() const;
    // Whether the object under the pointer (or one of its ancestors) wants a hand cursor.
    bool wantsHandCursorNow() const;
    // The pointer target at (x, y) without sending anything: the stage when nothing else.
    DisplayObject* objectUnderPoint(double x, double y);

    // A KeyEvent on the stage; Keyboard::ESCAPE is delivered as Keyboard::BACK.
    // Returns true when a listener prevented the default action.
    bool keyDown(unsigned keyCode);
    bool keyUp(unsigned keyCode);

    // The input text field that receives typed text, or null. Setting a field that is not
    // of type input, or not on this stage, clears the focus. A pointerDown on an input field
    // (before its listeners hear of it) focuses it; one anywhere else clears the focus. The
    // focused field shows its caret, blinking: CARET_BLINK_SECONDS on, as long off, counted
    // in frames at the stage's frame rate and restarted by every edit. A field that leaves
    // the stage loses the focus at the next frame.
    static constexpr double CARET_BLINK_SECONDS = 0.5;
    TextField* focus() const;
    void setFocus(TextField* field);
    // Typed text for the focused field (maxChars counted in characters).
    void textInput(const std::string& utf8);
    void textBackspace();
    // The Enter key's own action: a line break in a multiline field; in a single-line field
    // the edit ends (the focus is cleared).
    void textEnter();

    bool readProperty(std::string_view name, double& value) const override;

private:
    // A non-owning pointer that turns null when its object is destroyed.
    struct Watched {
        DisplayObject* ptr = nullptr;
        std::weak_ptr<const void> life;
        void set(DisplayObject* p);
        DisplayObject* get() const;
    };

    void broadcastFrame();
    DisplayObject* pick(double x, double y);
    void dispatchMouse(DisplayObject* target, const std::string& type, double x, double y,
                       DisplayObject* related = nullptr);
    void updateHover(DisplayObject* target, double x, double y);
    void release(double x, double y, bool allowClick);
    void updateCaret();
    // The focused field, when it may still be typed into.
    TextField* editedField() const;
    unsigned mapKey(unsigned keyCode) const;

    int screenWidth_ = STAGE_WIDTH, screenHeight_ = STAGE_HEIGHT;
    double frameRate_ = 45;
    std::uint64_t frameCount_ = 0;
    bool inFrame_ = false;
    double pointerX_ = 0, pointerY_ = 0;
    std::uint64_t pointerDowns_ = 0, pointerUps_ = 0;
    Watched pressed_;
    Watched hover_;
    std::vector<Watched> hoverChain_;
    std::vector<Watched> chainScratch_;
    Watched focus_;
    std::uint64_t caretSince_ = 0;
    std::vector<unsigned> keysDown_;
};

}  // namespace vh
