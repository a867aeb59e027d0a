#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/interfaceUtils/InterfaceItem.h"
#include "platform/core/Event.h"

namespace varnholt {

class DelayedTask;

// A button whose looks are sections of its own timeline, marked by frame labels:
// "rollover", "rollout", "select", "unselect" and "disabled" (a phase runs from its label to
// the frame before the next label, or to the last frame), and "activate", played by enable
// when there is a "disabled" phase.
//
// It can be a push button (no group, not a toggle: never left selected), a member of a group
// that stays selected until something unselects it, or a toggle (`trig`). Its select and
// unselect callbacks are set directly or named in `fctS` / `fctU` (front-controller methods,
// resolved one frame after registration). Registered with InterfaceMain::addButton, then
// init() once.
//
// Lifetime: destroy() ends the pointer handling, cancels the pending callback resolution and
// drops callbacks, registry, group and vars, so nothing calls into or out of a button that
// is gone.
class BasicButton : public InterfaceItem {
public:
    struct PhaseRange {
        int start = 0;  // 0: the phase is absent
        int end = 0;
        bool present() const { return start > 0; }
    };

    BasicButton();
    ~BasicButton() override;

    // Toggle mode: a click on a selected toggle unselects it.
    bool trig = false;
    bool selected = false;
    // Listening to the pointer.
    bool isActive = false;
    // "over", "out", "selected", "unselected" or "none"; empty until the pointer first acts.
    std::string phase;
    std::string fctS = NO_GROUP;
    std::string fctU = NO_GROUP;
    // The list of its group in the registry (held by the registry).
    std::weak_ptr<std::vector<vh::Ref<InterfaceItem>>> myGroup;
    // Free storage for the button's users.
    std::map<std::string, std::any> vars;

    // Sets the registry and resolves fctS / fctU one frame later (a "generic" delayed task).
    void setInterfac(InterfaceMain* registry);
    // With a callback the hand cursor shows while the button is active.
    void setSelectFunction(Callback fn);
    void setUnselectFunction(Callback fn);

    // Starts the pointer handling and rests the button on its unselected look.
    void init() override;
    // Selects: callback (unless silent), select look, and selected afterwards only in a group
    // of several or as a toggle. A silent select of a grouped push button leaves it deaf to
    // the pointer until unselect.
    virtual void select(bool silent = false, bool unused = false);
    virtual void unselect(bool silent = false);
    virtual void enable();
    virtual void disable();
    void destroy() override;

    // Fading below 0.2 makes the button deaf to the pointer, back to 0.2 or more hears it
    // again (not while selected). Hides DisplayObject::setAlpha; tweens of "alpha" come here
    // too (writeProperty).
    void setAlpha(double value);
    bool writeProperty(std::string_view name, double value) override;

    const PhaseRange& phaseOf(std::string_view name) const;
    bool subSelective() const { return subSelective_; }
    int overFrame() const { return rollover_.start; }

    std::optional<ItemField> publicField(std::string_view name) const override;

protected:
    // Resolves fctS and fctU; subclasses take over a name before calling it.
    virtual void setFtcts();
    void activateBtn();
    void deactBtn();
    virtual void onClick();
    virtual void onRollover();
    virtual void onRollout();

    std::weak_ptr<InterfaceMain> intrface;

private:
    void readPhases();
    void onClickEvent(vh::Event& e);
    void onOverEvent(vh::Event& e);
    void onOutEvent(vh::Event& e);
    // The clip that shows the select and unselect looks of a toggle.
    vh::TimelineClip& toggleLook();
    void playLabel(vh::TimelineClip& clip, const char* label);
    bool groupHasSeveral() const;

    PhaseRange rollover_, rollout_, select_, unselect_, disabled_;
    bool subSelective_ = false;
    bool destroyed_ = false;
    Callback selectFn_;
    Callback unselectFn_;
    vh::Ref<DelayedTask> dtSetFtcts_;
};

}  // namespace varnholt
