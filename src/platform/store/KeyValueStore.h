#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/StoreValue.h"

namespace vh {

// A named store of value trees under text keys. Game thread only; every call is synchronous.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    // The value under the key, or nothing when there is none. Cheap: served from memory.
    virtual std::optional<StoreValue> load(std::string_view key) const = 0;
    // Stores the value under the key and writes the store through at once. The value stays
    // in memory even when the write fails; false (and a line on stderr) reports the failure.
    virtual bool save(std::string_view key, const StoreValue& value) = 0;
    // Removes the key and writes through; false when the write failed. Removing a missing
    // key writes nothing and succeeds.
    virtual bool remove(std::string_view key) = 0;
    // The stored keys in the order in which they were first saved.
    virtual std::vector<std::string> keys() const = 0;
};

}  // namespace vh
