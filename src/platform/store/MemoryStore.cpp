/*
 * Serves the store calls from a single map value in memory, counting writes and reporting failure
 * on request.
 */
#include "platform/store/MemoryStore.h"

namespace vh {

std::optional<StoreValue> MemoryStore::load(std::string_view key) const {
    if (const StoreValue* v = entries_.find(key)) return *v;
    return std::nullopt;
}

bool MemoryStore::save(std::string_view key, const StoreValue& value) {
    ++writeCount_;
    entries_.set(key, value);
    return !failWrites_;
}

bool MemoryStore::remove(std::string_view key) {
    // Counted even when the key is missing, and failWrites_ applies then too, whereas LocalStore
    // succeeds without writing.
    ++writeCount_;
    entries_.erase(key);
    return !failWrites_;
}

std::vector<std::string> MemoryStore::keys() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : entries_.asMap()) out.push_back(k);
    return out;
}

}  // namespace vh
