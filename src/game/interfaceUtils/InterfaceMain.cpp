/*
 * Files each registered item in a list of buttons or pages and, if it names a group, in a group
 * list shared by both kinds. Registration also gives the item a link back to this registry.
 * Removal finds the group by the name the item carries at that moment, so the name must stay the
 * same while the item is registered. Group actions run over a copy of the list, while the
 * parent-screen lookups use only the display tree and need no registration.
 */
#include "game/interfaceUtils/InterfaceMain.h"

#include <algorithm>

#include "game/interfaceUtils/buttons/BasicButton.h"
#include "game/interfaceUtils/screens/BasicScreen.h"
#include "platform/symbols/ClassFactory.h"

namespace varnholt {

namespace {
// Compares addresses and removes the first match only, so an item added twice needs two removals.
// An item not in the list changes nothing.
template <class List, class T>
void eraseOne(List& list, const T* item) {
    auto it = std::find_if(list.begin(), list.end(), [item](const auto& r) { return r.get() == item; });
    if (it != list.end()) list.erase(it);
}

// Reads the display names at the time of the call, so a renamed item is found under its new name.
template <class List>
auto firstNamed(const List& list, const std::string& name) -> typename List::value_type {
    for (const auto& r : list)
        if (r->name() == name) return r;
    return nullptr;
}
}  // namespace

void InterfaceMain::registerClasses() {
    vh::ClassFactory::registerClass("InterfaceItem", [] { return vh::make<InterfaceItem>(); });
    vh::ClassFactory::registerClass("Page", [] { return vh::make<Page>(); });
    vh::ClassFactory::registerClass("BasicScreen", [] { return vh::make<BasicScreen>(); });
    vh::ClassFactory::registerClass("BasicButton", [] { return vh::make<BasicButton>(); });
}

std::shared_ptr<InterfaceMain::Group> InterfaceMain::joinGroup(const vh::Ref<InterfaceItem>& member) {
    if (member->group == InterfaceItem::NO_GROUP) return nullptr;
    // The first member creates the group. Registry and button refer to the same list, so later
    // joins and leaves show in both.
    auto& group = groups_[member->group];
    if (!group) group = std::make_shared<Group>();
    group->push_back(member);
    return group;
}

void InterfaceMain::leaveGroup(const InterfaceItem* member) {
    if (member->group == InterfaceItem::NO_GROUP) return;
    auto it = groups_.find(member->group);
    // A group that loses its last member stays in the map, so getGroup then gives an empty list,
    // not null.
    if (it != groups_.end()) eraseOne(*it->second, member);
}

void InterfaceMain::addButton(const vh::Ref<BasicButton>& button) {
    if (!button) return;
    // Stored as a weak reference, since the registry owns its items and a strong link back would
    // keep both alive.
    button->registry_ = std::static_pointer_cast<InterfaceMain>(self());
    button->setInterfac(this);
    if (auto group = joinGroup(button)) button->myGroup = group;
    buttons_.push_back(button);
}

void InterfaceMain::addItem(const vh::Ref<InterfaceItem>& item) {
    if (!item) return;
    item->registry_ = std::static_pointer_cast<InterfaceMain>(self());
    pages_.push_back(item);
    joinGroup(item);
}

void InterfaceMain::removeButton(const BasicButton* button) {
    if (!button) return;
    // The group comes first because leaveGroup reads the button, and erasing it from buttons_ may
    // drop the last reference.
    leaveGroup(button);
    eraseOne(buttons_, button);
}

void InterfaceMain::removeItem(const InterfaceItem* item) {
    if (!item) return;
    leaveGroup(item);
    eraseOne(pages_, item);
}

vh::Ref<BasicButton> InterfaceMain::getButton(const std::string& name) const { return firstNamed(buttons_, name); }

vh::Ref<InterfaceItem> InterfaceMain::getItem(const std::string& name) const { return firstNamed(pages_, name); }

const InterfaceMain::Group* InterfaceMain::getGroup(const std::string& name) const {
    auto it = groups_.find(name);
    return it == groups_.end() ? nullptr : it->second.get();
}

InterfaceMain::Group InterfaceMain::membersOf(const std::string& name) const {
    const Group* group = getGroup(name);
    // The copied references also keep members alive until the caller's loop ends.
    return group ? *group : Group{};
}

void InterfaceMain::lockGroup(const std::string& name) {
    for (auto& member : membersOf(name)) member->locked = true;
}

void InterfaceMain::unlockGroup(const std::string& name) {
    for (auto& member : membersOf(name)) member->locked = false;
}

void InterfaceMain::hideGroup(const std::string& name) {
    for (auto& member : membersOf(name)) member->hide();
}

void InterfaceMain::deactivateGroup(const std::string& name) {
    for (auto& member : membersOf(name)) {
        // Groups may mix buttons with other items, which are passed over here.
        auto* button = dynamic_cast<BasicButton*>(member.get());
        if (button && button->selected) button->unselect();
    }
}

BasicScreen* InterfaceMain::getParentScreen(const vh::DisplayObject* object, int depth) {
    if (!object) return nullptr;
    depth = std::max(depth, 1);
    int met = 0;
    // Starts at the parent, so a screen passed in does not count itself. For a button in screen A
    // inside screen B, depth 1 gives A, 2 gives B and 3 gives null.
    for (auto* p = object->parent(); p; p = p->parent()) {
        if (auto* screen = dynamic_cast<BasicScreen*>(p)) {
            if (++met == depth) return screen;
        }
    }
    return nullptr;
}

std::optional<ItemField> InterfaceMain::getParentScreensAttribute(const vh::DisplayObject* object,
                                                                  std::string_view field, int depth) {
    const BasicScreen* screen = getParentScreen(object, depth);
    if (!screen) return std::nullopt;
    return screen->publicField(field);
}

}  // namespace varnholt
