#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Ref.h"
#include "platform/display/DisplayObject.h"

namespace varnholt {

// The table of the screens and pop-ups that the application shell makes, by class name
// ("HomePanel", "PanelPrompt", "LogoMC", ...). Each screen adds itself with one line
// (GameBoot::registerScreens):
//
//     ScreenFactory::add<HomePanel>("HomePanel");
//
// which finds the screen's constructor (with no arguments or with the Args below) and the
// operations the shell calls on it (dispose, update, showInfo, updateContent) when it has
// them; add(name, entry) takes the functions directly. A name without an entry makes
// nothing: make says so in one line on stderr and gives null, and the shell carries on
// without that screen.
class ScreenFactory {
public:
    // What a pop-up is made with.
    struct Args {
        std::string title;
        std::string text;
        // The answer of a dialog or an offer (confirm true, back false).
        std::function<void(bool)> answer;
        // Called once when the pop-up is done (the help overlay's close).
        std::function<void()> done;
    };
    struct Entry {
        std::function<vh::Ref<vh::DisplayObject>(const Args&)> make;
        // Removes the screen's listeners before the shell removes it.
        std::function<void(vh::DisplayObject&)> dispose;
        // Refreshes the heart countdown (once a second while the heart clock runs).
        std::function<void(vh::DisplayObject&)> update;
        // Shows a text (the tip panel).
        std::function<void(vh::DisplayObject&, const std::string&)> showInfo;
        // Shows the card of a boss (the boss-killed card).
        std::function<void(vh::DisplayObject&, int)> updateContent;
    };

    static void add(std::string name, Entry entry);
    template <class T>
    static void add(std::string name);
    static void remove(std::string_view name);
    static bool has(std::string_view name);
    // Forgets every entry (tests).
    static void clear();

    // A new screen of that name, or null (and one line on stderr) without an entry.
    static vh::Ref<vh::DisplayObject> make(std::string_view name, const Args& args = {});
    // The operations of an entry on a screen it made; nothing without them.
    static void dispose(std::string_view name, vh::DisplayObject& screen);
    static void update(std::string_view name, vh::DisplayObject& screen);
    static void showInfo(std::string_view name, vh::DisplayObject& screen, const std::string& text);
    static void updateContent(std::string_view name, vh::DisplayObject& screen, int card);

    // Fills the entry's operations with those T has (dispose, update, showInfo, updateContent).
    template <class T>
    static void addOperations(Entry& e);

private:
    static const Entry* find(std::string_view name);
};

template <class T>
void ScreenFactory::addOperations(Entry& e) {
    if constexpr (requires(T& t) { t.dispose(); })
        e.dispose = [](vh::DisplayObject& o) { static_cast<T&>(o).dispose(); };
    if constexpr (requires(T& t) { t.update(); })
        e.update = [](vh::DisplayObject& o) { static_cast<T&>(o).update(); };
    if constexpr (requires(T& t, const std::string& s) { t.showInfo(s); })
        e.showInfo = [](vh::DisplayObject& o, const std::string& s) { static_cast<T&>(o).showInfo(s); };
    if constexpr (requires(T& t, int k) { t.updateContent(k); })
        e.updateContent = [](vh::DisplayObject& o, int k) { static_cast<T&>(o).updateContent(k); };
}

template <class T>
void ScreenFactory::add(std::string name) {
    static_assert(std::is_base_of_v<vh::DisplayObject, T>, "screens are display objects");
    Entry e;
    e.make = [](const Args& args) -> vh::Ref<vh::DisplayObject> {
        if constexpr (std::is_constructible_v<T, const Args&>)
            return vh::make<T>(args);
        else
            return vh::make<T>();
    };
    addOperations<T>(e);
    add(std::move(name), std::move(e));
}

}  // namespace varnholt
