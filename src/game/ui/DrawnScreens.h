#pragma once

#include <string>
#include <type_traits>

#include "game/ScreenFactory.h"
#include "game/SwcDefine.h"

namespace varnholt {

// The menus' screens and pop-ups are drawn symbols ("ui.HomePanel" on HomePanelParent, ...):
// their factory entries make the symbol and hand the shell's arguments and calls to the
// code class behind it.
class DrawnScreens {
public:
    // Makes the code classes of the menus' symbols known to the symbol library. Idempotent.
    static void registerClasses();

    // A factory entry that makes `symbol` (whose code class is T) and finds T's operations.
    template <class T>
    static ScreenFactory::Entry entry(std::string symbol);

    // A factory entry for a drawn clip without code (the tutorial hand).
    static ScreenFactory::Entry clip(std::string symbol);
};

template <class T>
ScreenFactory::Entry DrawnScreens::entry(std::string symbol) {
    ScreenFactory::Entry e;
    e.make = [symbol](const ScreenFactory::Args& args) -> vh::Ref<vh::DisplayObject> {
        auto screen = std::dynamic_pointer_cast<T>(SwcDefine::create(symbol));
        if (!screen) return nullptr;
        screen->setName(symbol.substr(symbol.find('.') + 1));
        if constexpr (requires(T& t) { t.open(args.title, args.text, args.answer); })
            screen->open(args.title, args.text, args.answer);
        if constexpr (requires(T& t) { t.setFinish(args.done); })
            screen->setFinish(args.done);
        if constexpr (requires(T& t) { t.setCallback(args.answer); })
            screen->setCallback(args.answer);
        return screen;
    };
    ScreenFactory::addOperations<T>(e);
    return e;
}

}  // namespace varnholt
