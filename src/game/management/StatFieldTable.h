#pragma once

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/management/StatRecord.h"

namespace varnholt {

// The stat-record fields of one class, bound once by name to its members, so that a record can
// be copied onto an object key by key:
//
//     static const StatFieldTable<BasicNinjaEnemy> FIELDS{
//         {"cashToGive", &BasicNinjaEnemy::cashToGive}, {"health", &BasicNinjaEnemy::health},
//         {"sustainLateralMove", &BasicNinjaEnemy::sustainLateralMove}, ...};
//
//     bool BasicNinjaEnemy::setStat(std::string_view key, double value) {
//         return FIELDS.set(*this, key, value) || Base::setStat(key, value);
//     }
//
// A derived class binds only its own fields (members of its bases may be bound too) and falls
// back to its base. A whole-number field takes the value truncated toward zero; a value that no
// int holds, a number for a text field or a text for a number field is refused and leaves the
// field unchanged. Lookup is linear in the number of bindings (a few dozen) and allocates
// nothing; setting a text field assigns a std::string.
template <class T>
class StatFieldTable {
public:
    using Field = std::variant<int T::*, double T::*, std::string T::*>;
    struct Binding {
        std::string_view key;
        Field field;
    };

    StatFieldTable(std::initializer_list<Binding> bindings) : bindings_(bindings) {}

    bool has(std::string_view key) const { return binding(key) != nullptr; }

    bool set(T& target, std::string_view key, double value) const {
        const Binding* b = binding(key);
        if (!b) return false;
        if (const auto* real = std::get_if<double T::*>(&b->field)) {
            target.*(*real) = value;
            return true;
        }
        if (const auto* whole = std::get_if<int T::*>(&b->field)) {
            const double truncated = std::trunc(value);
            if (!(truncated >= std::numeric_limits<int>::min() && truncated <= std::numeric_limits<int>::max()))
                return false;
            target.*(*whole) = static_cast<int>(truncated);
            return true;
        }
        return false;
    }

    bool set(T& target, std::string_view key, std::string_view text) const {
        const Binding* b = binding(key);
        if (!b) return false;
        const auto* field = std::get_if<std::string T::*>(&b->field);
        if (!field) return false;
        target.*(*field) = text;
        return true;
    }

    // Copies the record onto an object that is no StatTarget; returns the keys refused.
    int apply(const StatRecord& record, T& target) const {
        int refused = 0;
        for (const StatRecord::Entry& e : record.entries())
            if (!(e.isText ? set(target, e.key, e.text) : set(target, e.key, e.number))) ++refused;
        return refused;
    }

private:
    const Binding* binding(std::string_view key) const {
        for (const Binding& b : bindings_)
            if (b.key == key) return &b;
        return nullptr;
    }

    std::vector<Binding> bindings_;
};

}  // namespace varnholt
