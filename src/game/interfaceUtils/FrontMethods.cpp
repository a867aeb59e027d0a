/*
 * Keeps one process-wide table from names to callable methods, which add and clear change and
 * resolve reads.
 */
#include "game/interfaceUtils/FrontMethods.h"

#include <iostream>
#include <unordered_map>

namespace varnholt {

namespace {
// Built on the first call, so it is ready however early a method is entered.
std::unordered_map<std::string, FrontMethods::Method>& table() {
    static std::unordered_map<std::string, FrontMethods::Method> methods;
    return methods;
}
}  // namespace

void FrontMethods::add(const std::string& name, Method method) {
    if (method) table()[name] = std::move(method);
    else table().erase(name);
}

FrontMethods::Method FrontMethods::resolve(const std::string& name, const char* field) {
    // The caller gets a copy, so replacing or clearing the entry later leaves callbacks already
    // resolved unchanged.
    auto it = table().find(name);
    if (it != table().end()) return it->second;
    std::cerr << "interface: " << field << " names \"" << name
              << "\", which is no method of the front controller; no callback\n";
    return {};
}

void FrontMethods::clear() { table().clear(); }

}  // namespace varnholt
