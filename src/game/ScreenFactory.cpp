/*
 * Keeps the entries in one table by name and forwards calls on a screen to the functions stored
 * there. Apart from remove, lookups go through find, so a missing entry and one with an empty make
 * count alike: has is false, make gives null and the operations do nothing.
 */
#include "game/ScreenFactory.h"

#include <cstdio>

namespace varnholt {

namespace {

// std::less<> lets a string_view be looked up without building a string.
std::map<std::string, ScreenFactory::Entry, std::less<>>& entries() {
    static std::map<std::string, ScreenFactory::Entry, std::less<>> table;
    return table;
}

}  // namespace

// Adding a name again replaces its whole entry, operations included.
void ScreenFactory::add(std::string name, Entry entry) { entries()[std::move(name)] = std::move(entry); }

void ScreenFactory::remove(std::string_view name) {
    auto it = entries().find(name);
    if (it != entries().end()) entries().erase(it);
}

bool ScreenFactory::has(std::string_view name) { return find(name) != nullptr; }

void ScreenFactory::clear() {
    entries().clear();
}

// The pointer leads into the table and dangles once that entry is removed or the table cleared.
const ScreenFactory::Entry* ScreenFactory::find(std::string_view name) {
    auto it = entries().find(name);
    return it == entries().end() || !it->second.make ? nullptr : &it->second;
}

vh::Ref<vh::DisplayObject> ScreenFactory::make(std::string_view name, const Args& args) {
    if (const Entry* e = find(name)) return e->make(args);
    // A string_view need not end in a null character, so its length is passed.
    std::fprintf(stderr, "varnholt: screen %.*s is not built yet\n", static_cast<int>(name.size()), name.data());
    return nullptr;
}

void ScreenFactory::dispose(std::string_view name, vh::DisplayObject& screen) {
    if (const Entry* e = find(name); e && e->dispose) e->dispose(screen);
}

void ScreenFactory::update(std::string_view name, vh::DisplayObject& screen) {
    if (const Entry* e = find(name); e && e->update) e->update(screen);
}

void ScreenFactory::showInfo(std::string_view name, vh::DisplayObject& screen, const std::string& text) {
    if (const Entry* e = find(name); e && e->showInfo) e->showInfo(screen, text);
}

void ScreenFactory::updateContent(std::string_view name, vh::DisplayObject& screen, int card) {
    if (const Entry* e = find(name); e && e->updateContent) e->updateContent(screen, card);
}

}  // namespace varnholt
