#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/connectivity/TaggedTextSerializer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreValue.h"

namespace varnholt {

// Static access to the game's one local store, "Varnholt": value trees under text keys.
// The store is opened on first use, in the data dir given by setDataDir (the command line's
// --data-dir) or else the platform's user data folder, and kept open.
//
// Every save writes the store through at once, atomically: a crash or a kill at any moment
// leaves either the old or the new contents on disk. Game thread only; a save costs a file
// write and two fsyncs, so call it at the game's save moments, never per frame.
class Saver {
public:
    static constexpr const char* STORE_NAME = "Varnholt";

    // The value under the key, or nothing when there is none.
    static std::optional<vh::StoreValue> load(std::string_view key);
    // Stores the value under the key and flushes at once. False when the write failed (the
    // store has said so on stderr; the value stays in memory for this run and the file keeps
    // its old contents). Callers may ignore the result.
    static bool save(const vh::StoreValue& value, std::string_view key);

    // The tagged text form of a value tree, and of an object of a game class (with its
    // class name when classNames is set); see TaggedTextSerializer. Not used by the game's own
    // records, which are stored as plain objects.
    static std::string stringify(const vh::StoreValue& value, bool classNames = false);
    static std::string stringify(const SerializableObject& object, bool classNames = false);
    // Reads a tagged text, plain or compressed; null for an empty or malformed text (the
    // latter said on stderr).
    static TaggedTextSerializer::Value getObjectFromString(std::string_view text);

    // Where the store file lives; takes effect at the next open (closes an open store).
    static void setDataDir(const std::filesystem::path& dir);
    // Replaces the store (an in-memory one for tests); null closes it, so the next use opens
    // the file store again.
    static void useStore(std::unique_ptr<vh::KeyValueStore> store);

    // Counts the changes of store (a new data folder or a store put in place), so that values
    // read once from the store and kept can tell they came from another one.
    static std::uint64_t storeGeneration();
    static vh::KeyValueStore& store();
};

}  // namespace varnholt
