#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace varnholt {

// Hash of text keys that also finds std::string keys from a string_view or a literal, so a
// lookup by name builds no temporary string.
struct TextKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

template <class V>
using TextKeyMap = std::unordered_map<std::string, V, TextKeyHash, std::equal_to<>>;

}  // namespace varnholt
