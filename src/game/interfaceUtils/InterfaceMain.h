#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/interfaceUtils/InterfaceItem.h"
#include "platform/display/Sprite.h"

namespace varnholt {

class BasicButton;
class BasicScreen;

// The registry of an interface: buttons and items in order of registration, found by name,
// and named groups (one map for buttons and items alike) acted on as a whole.
class InterfaceMain : public vh::Sprite {
public:
    using Group = std::vector<vh::Ref<InterfaceItem>>;

    // Makes the toolkit's classes ("InterfaceItem", "Page", "BasicScreen", "BasicButton")
    // available as bases of drawn symbols. Idempotent.
    static void registerClasses();

    // Registers a button: it gets this registry (and resolves its callbacks one frame later),
    // joins its group (when it has one) and is appended to `buttons`.
    void addButton(const vh::Ref<BasicButton>& button);
    // Registers an item: appended to `pages`, and to its group when it has one.
    void addItem(const vh::Ref<InterfaceItem>& item);
    void removeButton(const BasicButton* button);
    void removeItem(const InterfaceItem* item);

    // The first registered button (item) whose display name is `name`, or null.
    vh::Ref<BasicButton> getButton(const std::string& name) const;
    vh::Ref<InterfaceItem> getItem(const std::string& name) const;
    // The members registered under the group name, in order; null for an unknown group.
    const Group* getGroup(const std::string& name) const;

    void lockGroup(const std::string& name);
    void unlockGroup(const std::string& name);
    // Calls hide on every member, in order.
    void hideGroup(const std::string& name);
    // Unselects every selected button of the group.
    void deactivateGroup(const std::string& name);

    // Walks up the display parents of `object`, counting the screens it meets, and returns
    // the one at which the count reaches `depth` (below 1 counts as 1); null when the top is
    // reached first.
    static BasicScreen* getParentScreen(const vh::DisplayObject* object, int depth = 1);
    // The public field `field` of that screen; nothing when there is no such screen or field.
    static std::optional<ItemField> getParentScreensAttribute(const vh::DisplayObject* object,
                                                              std::string_view field, int depth = 1);

    const std::vector<vh::Ref<BasicButton>>& buttons() const { return buttons_; }
    const std::vector<vh::Ref<InterfaceItem>>& pages() const { return pages_; }

private:
    std::shared_ptr<Group> joinGroup(const vh::Ref<InterfaceItem>& member);
    void leaveGroup(const InterfaceItem* member);
    // A copy of the group's members, so a member may change the registry while it is called.
    Group membersOf(const std::string& name) const;

    std::vector<vh::Ref<BasicButton>> buttons_;
    std::vector<vh::Ref<InterfaceItem>> pages_;
    std::map<std::string, std::shared_ptr<Group>, std::less<>> groups_;
};

}  // namespace varnholt
