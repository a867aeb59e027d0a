#pragma once

#include "platform/store/KeyValueStore.h"

namespace vh {

// A store that keeps its values in memory only, for tests. Writes can be made to fail to
// exercise the callers' handling of a full or read-only disk.
class MemoryStore final : public KeyValueStore {
public:
    std::optional<StoreValue> load(std::string_view key) const override;
    bool save(std::string_view key, const StoreValue& value) override;
    bool remove(std::string_view key) override;
    std::vector<std::string> keys() const override;

    // While set, save and remove keep the change in memory but report failure, as the file
    // store does when its write fails.
    void setFailWrites(bool fail) { failWrites_ = fail; }
    // Number of save and remove calls that reached the store.
    int writeCount() const { return writeCount_; }

private:
    StoreValue entries_ = StoreValue::map();
    bool failWrites_ = false;
    int writeCount_ = 0;
};

}  // namespace vh
