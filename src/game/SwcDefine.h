#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Ref.h"

namespace vh {
class DisplayObject;
}

namespace varnholt {

// The asset registry: every drawn symbol that the game makes from a name it holds as text
// (monsters, bosses and projectiles under "enemy.", pickups, hit zones, labels and font clips
// under "objects.", sounds under "swc.sound.", screens and pop-ups under "ui."), named once.
//
// Symbols are made through the drawn library's maker, which the shell sets at start-up. A
// name outside the table, or one the library cannot make, gives no object and one line on
// stderr naming it; it never stops the game.
class SwcDefine {
public:
    using Maker = std::function<vh::Ref<vh::DisplayObject>(const std::string& qualifiedName)>;

    // Every registered qualified name, grouped by prefix.
    static std::span<const std::string_view> names();
    static bool has(std::string_view qualifiedName);

    static void setMaker(Maker maker);
    // A new instance of the named symbol, or null (with a line on stderr).
    static vh::Ref<vh::DisplayObject> create(const std::string& qualifiedName);
    // A new instance of a drawn class that code makes by its own name rather than from a text
    // it holds (the knight, the launch meter, the in-run display's widgets), through the same
    // maker; null (with a line on stderr) when the library cannot make it.
    static vh::Ref<vh::DisplayObject> makeDrawnClass(const std::string& className);
};

}  // namespace varnholt
