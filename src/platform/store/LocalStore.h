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
// A file that does not parse, whose top is not an object, that is larger than MAX_FILE_SIZE
// (the records are kilobytes: such a file is not one we wrote, and is not loaded), or that is
// there but cannot be opened or read, is moved aside as
// "<name>.json.corrupt-<UTC time, e.g. 20261227T124601Z>", the store starts empty and one line
// on stderr says so. A missing file is a first start (empty store, no message). A save that
// would write more than MAX_FILE_SIZE is refused, keeping the old file.
//
// One process owns a data folder at a time (FolderLock, held until the process ends). A store
// opened while another process owns its folder reads the file, says on stderr that the folder
// is in use, and runs without saving: its saves and removes change it in memory only and
// report false. It never moves a file aside, since the owner may still be using it.
//
// Opening a store makes the process ignore SIGXFSZ, so a save past the file-size limit fails
// like one on a full disk (the old file kept, one line on stderr) instead of ending the game.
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

    static constexpr std::uintmax_t MAX_FILE_SIZE = 4u << 20;

    const std::filesystem::path& path() const { return path_; }
    // False while another process owns the data folder.
    bool saving() const { return saving_; }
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
    bool saving_ = true;
};

}  // namespace vh
