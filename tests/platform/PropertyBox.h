#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/PropertyHost.h"
#include "platform/core/Ref.h"

namespace vh::test {

// A target with named numeric properties, for the tween and watcher tests. Only the
// properties set up front exist; it counts every write.
class PropertyBox : public Object, public PropertyHost {
public:
    PropertyBox() = default;
    PropertyBox(std::initializer_list<std::pair<const std::string, double>> init) : values(init) {}

    bool readProperty(std::string_view name, double& value) const override {
        auto it = values.find(name);
        if (it == values.end()) return false;
        value = it->second;
        return true;
    }
    bool writeProperty(std::string_view name, double value) override {
        auto it = values.find(name);
        if (it == values.end()) return false;
        it->second = value;
        ++writes;
        return true;
    }
    double operator[](const std::string& name) const { return values.at(name); }
    void set(const std::string& name, double v) { values[name] = v; }

    std::map<std::string, double, std::less<>> values;
    int writes = 0;
};

}  // namespace vh::test
