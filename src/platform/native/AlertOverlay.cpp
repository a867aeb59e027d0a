/*
 * Renders the dialog's pending alert as display objects and passes button clicks back to the
 * dialog. On each FRAME event refresh() compares the pending serial with shown_ and rebuilds the
 * content when they differ. A click goes through choose(), which answers the dialog but leaves the
 * panel alone; the next refresh() replaces or hides it.
 */
#include "platform/native/AlertOverlay.h"

#include "platform/display/DisplayEvents.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace vh {

namespace {

constexpr std::uint32_t DIM = 0x000000;
constexpr std::uint32_t PANEL = 0x2b2d3a;
constexpr std::uint32_t PANEL_EDGE = 0xd8d2c0;
constexpr std::uint32_t BUTTON = 0x4a6fa5;
constexpr std::uint32_t INK = 0xffffff;

Ref<TextField> label(const std::string& text, double size, bool bold, double width) {
    auto field = make<TextField>();
    TextFormat format;
    format.size = size;
    format.bold = bold;
    format.color = INK;
    format.align = TextFormatAlign::center;
    field->setDefaultTextFormat(format);
    field->setWordWrap(true);
    field->setMultiline(true);
    field->setSelectable(false);
    // Labels take no pointer input, so a caption does not intercept a press meant for its button.
    field->setPointerEnabled(false);
    // The width has to be set before textHeight() is read, because wrapping decides the number of
    // lines. The second call then fits the height to the text plus both gutters, with 1.4 times
    // the font size as the minimum.
    field->setBoxSize(width, size * 1.4);
    field->setText(text);
    field->setBoxSize(width, std::max(size * 1.4, field->textHeight() + 2 * TextField::GUTTER));
    return field;
}

}  // namespace

AlertOverlay::AlertOverlay(AlertDialog& dialog) : dialog_(dialog) {
    setVisible(false);
    addEventListener(DisplayEvents::FRAME, this, &AlertOverlay::onFrame);
}

void AlertOverlay::onFrame(Event&) { refresh(); }

void AlertOverlay::refresh() {
    const AlertDialog::Alert* alert = dialog_.pending();
    // Serials start from 1, so 0 can stand for no alert.
    std::uint64_t serial = alert ? alert->serial : 0;
    if (serial != shown_) {
        removeChildren();
        // The dim layer is drawn on this sprite, not on a child, so removing the children would
        // leave it in place.
        graphics().clear();
        shown_ = serial;
        if (alert) build(*alert);
        setVisible(alert != nullptr);
    }
    // Runs even when the alert is unchanged, since a sibling added later would otherwise cover the
    // overlay. The index test avoids reordering when it is already on top.
    if (DisplayObjectContainer* p = parent(); p && shown_ != 0 && p->getChildIndex(this) != p->numChildren() - 1)
        p->setChildIndex(this, p->numChildren() - 1);
}

void AlertOverlay::build(const AlertDialog::Alert& alert) {
    const double w = Stage::STAGE_WIDTH, h = Stage::STAGE_HEIGHT;
    // The dim layer is drawn by this sprite itself, so a press anywhere stops here.
    graphics().beginFill(DIM, 0.5);
    graphics().drawRect(0, 0, w, h);
    graphics().endFill();

    auto panel = make<Sprite>();
    panel->setName("panel");
    panel->setX((w - PANEL_WIDTH) / 2);
    panel->setY((h - PANEL_HEIGHT) / 2);
    panel->graphics().lineStyle(2, PANEL_EDGE);
    panel->graphics().beginFill(PANEL);
    panel->graphics().drawRoundRect(0, 0, PANEL_WIDTH, PANEL_HEIGHT, 16, 16);
    panel->graphics().endFill();
    addChild(panel);

    // Leaves a margin of 20 on each side: 440 - 40 = 400.
    const double inner = PANEL_WIDTH - 40;
    auto title = label(alert.title, 22, true, inner);
    title->setName("title");
    title->setX(20);
    title->setY(18);
    panel->addChild(title);
    auto text = label(alert.text, 16, false, inner);
    text->setName("text");
    text->setX(20);
    // Placed below the title's fitted height, so a title that wraps pushes the text down.
    text->setY(title->y() + title->height() + 8);
    panel->addChild(text);

    // Two buttons share the width with three equal gaps: (440 - 340) / 3 is about 33.3, which puts
    // the buttons at x of about 33.3 and 236.7.
    const double gap = (PANEL_WIDTH - 2 * BUTTON_WIDTH) / 3;
    for (int i = 0; i < 2; ++i) {
        auto button = make<Sprite>();
        button->setName(i == 0 ? "button0" : "button1");
        button->setPointerChildren(false);
        button->setActsAsButton(true);
        button->graphics().beginFill(BUTTON);
        button->graphics().drawRoundRect(0, 0, BUTTON_WIDTH, BUTTON_HEIGHT, 12, 12);
        button->graphics().endFill();
        auto caption = label(alert.buttons[i], 18, true, BUTTON_WIDTH);
        caption->setY((BUTTON_HEIGHT - caption->height()) / 2);
        button->addChild(caption);
        button->setX(gap + i * (BUTTON_WIDTH + gap));
        button->setY(PANEL_HEIGHT - BUTTON_HEIGHT - 18);
        button->addEventListener(PointerEvent::CLICK, this, i == 0 ? &AlertOverlay::onButton0 : &AlertOverlay::onButton1);
        panel->addChild(button);
    }
}

void AlertOverlay::choose(int index) {
    // Until the next frame shows what comes next, the answered panel stays up and keeps
    // taking presses, but a second click must not answer the alert behind it.
    if (shown_ == 0 || !dialog_.pending() || dialog_.pending()->serial != shown_) return;
    // shown_ keeps the answered serial until the next refresh(), which is what makes a repeated
    // click fail the test above.
    dialog_.answer(index);
}

}  // namespace vh
