#pragma once

#include <functional>
#include <string>

namespace varnholt {

class InterfaceItem;

// The front controller's public methods that drawn pages and buttons name in their editor
// fields (`fctS2`, `fctH2` of pages, `fctS`, `fctU` of buttons), reachable by those names.
// The front controller enters its methods here when it starts; the toolkit looks them up
// when a page is prepared or a button's callbacks are resolved. Each method takes the page
// or button that calls it. Game thread only.
class FrontMethods {
public:
    using Method = std::function<void(InterfaceItem&)>;

    // Enters (or replaces) a method under its name; an empty method removes the name.
    static void add(const std::string& name, Method method);
    // The method of that name; an empty function, with a line on stderr naming the caller's
    // field, when no method has the name.
    static Method resolve(const std::string& name, const char* field);
    // Forgets every method; for tests.
    static void clear();
};

}  // namespace varnholt
