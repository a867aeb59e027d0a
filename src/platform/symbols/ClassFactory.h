#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/StateButton.h"
#include "platform/timeline/TimelineClip.h"

namespace vh {

// Classes by name: the "base" of a drawn symbol names the class that SymbolLibrary makes for
// it. "TimelineClip", "Sprite" and "StateButton" are built in; the game registers its own
// classes before the symbol files are loaded (the loader refuses symbols of unknown bases):
//
//   ClassFactory::registerClass("BasicEnemy", [] { return make<BasicEnemy>(); });
//
// The maker's declared return type tells the loader what the class is (a timeline clip, a
// container, a button), so declare it as the class made, not as Ref<DisplayObject>.
// Registering a name again replaces its maker. Game thread only.
class ClassFactory {
public:
    enum class Kind { other, container, timelineClip, button };
    using Maker = std::function<Ref<DisplayObject>()>;

    template <class F>
    static void registerClass(const std::string& name, F maker) {
        using Made = std::invoke_result_t<F&>;
        using T = typename Made::element_type;
        static_assert(std::is_base_of_v<DisplayObject, T>, "a class maker returns Ref<T> of a display class");
        registerMaker(name, kindOf<T>(), Maker([m = std::move(maker)]() -> Ref<DisplayObject> { return m(); }));
    }
    static void registerMaker(const std::string& name, Kind kind, Maker maker);
    static void unregisterClass(const std::string& name);

    static bool has(const std::string& name);
    // Kind::other for an unknown name.
    static Kind kind(const std::string& name);
    // A new instance; null (with a line on stderr) for an unknown name or a maker that made
    // nothing.
    static Ref<DisplayObject> make(const std::string& name);
    static std::vector<std::string> names();

    template <class T>
    static constexpr Kind kindOf() {
        if constexpr (std::is_base_of_v<TimelineClip, T>) return Kind::timelineClip;
        else if constexpr (std::is_base_of_v<StateButton, T>) return Kind::button;
        else if constexpr (std::is_base_of_v<DisplayObjectContainer, T>) return Kind::container;
        else return Kind::other;
    }
};

}  // namespace vh
