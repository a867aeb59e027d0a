#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/archive/Outcome.h"

namespace vh {

// A zip archive held in memory. Opening checks the archive's structure; reading an entry
// checks its checksum. A damaged archive or entry, or one whose bytes cannot be allocated,
// gives an error, never a crash.
// Not thread-safe: read from one thread at a time.
class ZipArchive {
public:
    struct Entry {
        std::string name;  // full path inside the archive, "/" separated
        std::uint64_t size = 0;
        bool isDirectory = false;
    };

    // Entries larger than this are refused (a guard against archives that claim or inflate
    // to absurd sizes).
    static constexpr std::uint64_t DEFAULT_MAX_ENTRY_SIZE = 256ull << 20;

    // Takes the bytes over; they live as long as the archive.
    static Outcome<ZipArchive> openFromMemory(Bytes bytes);

    ZipArchive(ZipArchive&&) noexcept;
    ZipArchive& operator=(ZipArchive&&) noexcept;
    ~ZipArchive();

    // In the archive's order.
    const std::vector<Entry>& entries() const { return entries_; }
    Outcome<Bytes> read(std::size_t index, std::uint64_t maxSize = DEFAULT_MAX_ENTRY_SIZE) const;
    Outcome<Bytes> read(std::string_view name, std::uint64_t maxSize = DEFAULT_MAX_ENTRY_SIZE) const;
    // The first bytes of an entry (fewer when it is shorter), inflating no more than them: a
    // look at its signature and header before the whole entry is read. No checksum check.
    Outcome<Bytes> readStart(std::size_t index, std::size_t count) const;

private:
    struct Impl;
    explicit ZipArchive(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    std::vector<Entry> entries_;
};

}  // namespace vh
