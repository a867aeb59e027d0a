/*
 * Packs named byte buffers into a zip file and unpacks them again through libzip. Both directions
 * go through the same helper to open the archive, and each error path discards the handle before
 * returning. While writing, entries are only registered with libzip; their bytes reach the disk
 * when the archive is closed.
 */
#include "ZipArchive.h"

#include <zip.h>

#include <cstdio>

namespace vhtools {

namespace {

constexpr zip_uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;  // 1980-01-01
constexpr zip_uint16_t kDosTime = 0;
// Marks an entry as a regular file with permissions 644. The Unix mode belongs in the upper 16
// bits of the external attributes.
constexpr zip_uint32_t kUnixMode = 0100644u << 16;

std::string zipError(zip_t* za) { return zip_error_strerror(zip_get_error(za)); }

// When opening fails there is no archive handle to ask for the reason, so the message is built
// from the returned code.
zip_t* open(const std::string& path, int flags, std::string* error) {
    int code = 0;
    zip_t* za = zip_open(path.c_str(), flags, &code);
    if (!za && error) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        *error = path + ": " + zip_error_strerror(&e);
        zip_error_fini(&e);
    }
    return za;
}

}  // namespace

bool ZipArchive::write(const std::string& path, const std::vector<ZipEntry>& entries, std::string* error) {
    std::remove(path.c_str());
    zip_t* za = open(path, ZIP_CREATE | ZIP_TRUNCATE, error);
    if (!za) return false;
    for (const auto& entry : entries) {
        // The buffers stay owned by `entries`, which outlive zip_close below.
        zip_source_t* src = zip_source_buffer(za, entry.data.data(), entry.data.size(), 0);
        const zip_int64_t idx = src ? zip_file_add(za, entry.name.c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
        if (idx < 0) {
            // libzip takes over the source only when adding succeeds; after a failure it still
            // belongs to the caller.
            if (src) zip_source_free(src);
            if (error) *error = entry.name + ": " + zipError(za);
            zip_discard(za);
            return false;
        }
        const auto i = static_cast<zip_uint64_t>(idx);
        // PNG data is already deflated; storing it keeps the archive quick to read.
        zip_set_file_compression(za, i, ZIP_CM_STORE, 0);
        zip_file_set_dostime(za, i, kDosTime, kDosDate, 0);
        zip_file_set_external_attributes(za, i, 0, ZIP_OPSYS_UNIX, kUnixMode);
    }
    if (zip_close(za) != 0) {
        if (error) *error = path + ": " + zipError(za);
        // A failed zip_close leaves the handle open, so it must still be released.
        zip_discard(za);
        return false;
    }
    return true;
}

bool ZipArchive::read(const std::string& path, std::vector<ZipEntry>* entries, std::string* error) {
    zip_t* za = open(path, ZIP_RDONLY, error);
    if (!za) return false;
    entries->clear();
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st) != 0) continue;
        std::string name = st.name ? st.name : "";
        // Names ending in a slash are folders and carry no data.
        if (!name.empty() && name.back() == '/') continue;
        zip_file_t* f = zip_fopen_index(za, static_cast<zip_uint64_t>(i), 0);
        if (!f) {
            if (error) *error = name + ": " + zipError(za);
            zip_discard(za);
            return false;
        }
        ZipEntry entry{name, Bytes(st.size)};
        // An empty entry has nothing to read and counts as complete with 0 bytes.
        const zip_int64_t got = entry.data.empty() ? 0 : zip_fread(f, entry.data.data(), entry.data.size());
        zip_fclose(f);
        if (got != static_cast<zip_int64_t>(entry.data.size())) {
            if (error) *error = name + ": short read";
            zip_discard(za);
            return false;
        }
        entries->push_back(std::move(entry));
    }
    zip_discard(za);
    return true;
}

}  // namespace vhtools
