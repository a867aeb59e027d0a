#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/store/KeyValueStore.h"

namespace vh {

// The persistent store: one JSON file "<name>.json" in the data dir holding one object whose
// entries are the keys. The file is read once by open(); each save or remove writes the whole
// store to a temporary file "<name>.json.tmp" in the same folder, fsyncs it, renames it over the old file and
// fsyncs the folder, so a crash or a kill at any moment leaves either the old or the new file.
//
// A file that does not parse, whose top is not an object, or that is there but cannot be
// opened or read, is moved aside as
// "<name>.json.corrupt-<UTC time, e.g. 20261227T124601Z>", the store starts empty and one line
// on stderr says so. A missing file is a first start (empty store, no message). One process
// owns a store at a time.
//
// Cost of save: serialising and writing the whole store plus two fsyncs (milliseconds on a
// phone's flash); call it at the game's save moments, never per frame.
class LocalStore final : public KeyValueStore {
public:
    // Opens (creating the data dir if needed) the store of this name. Never fails: a store
    // whose folder cannot be made or read still works in memory, and its saves report false.
    static std::unique_ptr<LocalStore> open(const std::filesystem::path& dataDir, std::string_view name);

    // The platform's user data folder for the game: $XDG_DATA_HOME/varnholt, else
    // ~/.local/share/varnholt, else ./varnholt-data.
    static std::filesystem::path defaultDataDir();

    std::optional<StoreValue> load(std::string_view key) const override;
    bool save(std::string_view key, const StoreValue& value) override;
    bool remove(std::string_view key) override;
    std::vector<std::string> keys() const override;

    const std::filesystem::path& path() const { return path_; }
    const std::string& name() const { return name_; }

private:
    LocalStore(std::filesystem::path path, std::string name);
    void readFile();
    // Renames the store's file to "<name>.json.corrupt-<time>" with one line on stderr.
    void moveAside(const std::string& why);
    bool writeFile();

    std::filesystem::path path_;
    std::string name_;
    StoreValue entries_ = StoreValue::map();
};

}  // namespace vh
