#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/Ref.h"
#include "platform/timeline/TimelineClip.h"

namespace varnholt {

class InterfaceMain;

// The value of a public field of an interface item, read by name
// (InterfaceMain::getParentScreensAttribute).
using ItemField = std::variant<bool, std::string, vh::Ref<vh::DisplayObject>>;

// Base of the drawn interface pieces: a timeline clip that shows, hides and removes itself
// and may belong to a named group of its registry (InterfaceMain). Its timeline stands still
// on frame 1 until its own code moves it.
class InterfaceItem : public vh::TimelineClip {
public:
    // Callbacks of pages and buttons take the item that calls them.
    using Callback = std::function<void(InterfaceItem&)>;
    static constexpr const char* NO_GROUP = "none";

    InterfaceItem();

    // The item's group in its registry; "none" for no group. Set before registration.
    std::string group = NO_GROUP;
    // Set and cleared for whole groups by the registry; for the item's own use.
    bool locked = false;

    // Takes the item from its parent.
    virtual void destroy();
    // Makes it invisible.
    virtual void hide();
    // Marks it prepared.
    virtual void init();
    // Makes it visible; `force` means something to screens only.
    virtual void show(bool force = false);

    bool inited() const { return inited_; }

    // The public field of that name, or nothing for a name the item does not have.
    // Subclasses add their own fields and fall back to their base.
    virtual std::optional<ItemField> publicField(std::string_view name) const;

    // The registry the item was last registered with, if it still exists.
    vh::Ref<InterfaceMain> registry() const { return registry_.lock(); }

protected:
    bool inited_ = false;

private:
    friend class InterfaceMain;
    vh::WeakRef<InterfaceMain> registry_;
};

}  // namespace varnholt
