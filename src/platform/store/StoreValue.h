#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace vh {

// A plain value tree as the store keeps it: null, boolean, number, text, list, or map of
// text keys to values.
//
// Numbers are doubles. The "unset" number of a record (a real field that was never given a
// value) is NaN; it is a number, not null, and survives a round trip through the store file
// as itself.
//
// A map keeps its keys in the order of insertion (the order in which a record lists its
// fields); setting an existing key replaces its value in place. Lookup and setting by key take
// constant time on average (a map of more than a few keys keeps a hash index beside its
// entries), so a store file of many keys loads in linear time; erasing a key is linear.
class StoreValue {
public:
    enum class Type { Null, Boolean, Number, Text, List, Map };

    using List = std::vector<StoreValue>;
    using Entry = std::pair<std::string, StoreValue>;
    using Map = std::vector<Entry>;

    StoreValue() = default;
    StoreValue(std::nullptr_t) {}
    StoreValue(bool b) : data_(b) {}
    StoreValue(double n) : data_(n) {}
    StoreValue(int n) : data_(static_cast<double>(n)) {}
    StoreValue(std::int64_t n) : data_(static_cast<double>(n)) {}
    StoreValue(const char* text) : data_(std::string(text)) {}
    StoreValue(std::string text) : data_(std::move(text)) {}
    StoreValue(std::string_view text) : data_(std::string(text)) {}
    StoreValue(List list) : data_(std::move(list)) {}
    // A key listed twice keeps its first place and its last value, as set() would.
    StoreValue(Map map);

    static StoreValue unset();
    static StoreValue list(std::initializer_list<StoreValue> items = {});
    static StoreValue map(std::initializer_list<Entry> entries = {});

    Type type() const { return static_cast<Type>(data_.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBoolean() const { return type() == Type::Boolean; }
    bool isNumber() const { return type() == Type::Number; }
    bool isText() const { return type() == Type::Text; }
    bool isList() const { return type() == Type::List; }
    bool isMap() const { return type() == Type::Map; }
    // A number that holds NaN.
    bool isUnset() const;

    // Typed reads; a value of another type gives the fallback (or an empty text/list/map).
    bool asBoolean(bool fallback = false) const;
    double asNumber(double fallback = 0.0) const;
    const std::string& asText() const;
    const List& asList() const;
    const Map& asMap() const;

    // Mutable access to the list; a value of another type is first turned into an empty list.
    // Maps change only through set and erase, which keep their index.
    List& mutableList();

    // Map lookup: the value under the key, or null when this is not a map or has no such key.
    const StoreValue* find(std::string_view key) const;
    StoreValue* find(std::string_view key);
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    // Sets the key (turning this value into a map first if it is not one) and returns the
    // stored value.
    StoreValue& set(std::string_view key, StoreValue value);
    bool erase(std::string_view key);

    // Appends to the list (turning this value into a list first if it is not one).
    void push(StoreValue value);

    // Entries of a map or items of a list; 0 for scalars.
    std::size_t size() const;

    // Structural equality; two unset numbers are equal, key order of maps counts.
    friend bool operator==(const StoreValue& a, const StoreValue& b);

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    // The entries in order (their keys distinct), and from INDEX_FROM entries on, each key's
    // place among them.
    struct MapData {
        Map entries;
        std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> index;
        void reindex();
    };
    static constexpr std::size_t INDEX_FROM = 8;

    MapData& mapData();
    const MapData* mapDataIf() const;

    std::variant<std::nullptr_t, bool, double, std::string, List, MapData> data_{nullptr};
};

}  // namespace vh
