#pragma once

#include "PngCodec.h"

#include <string>
#include <vector>

namespace vhtools {

struct ZipEntry {
    std::string name;
    Bytes data;
};

// Writes and reads the image archive with libzip. Writing is reproducible: entries keep
// the given order and carry a fixed modification time (1980-01-01 00:00, the first
// date a zip can hold), so the same entries always give the same bytes.
class ZipArchive {
public:
    // Returns false and fills `error` when the file cannot be written.
    static bool write(const std::string& path, const std::vector<ZipEntry>& entries, std::string* error);
    // Every file entry in archive order; false and `error` when the archive cannot be read.
    static bool read(const std::string& path, std::vector<ZipEntry>* entries, std::string* error);
};

}  // namespace vhtools
