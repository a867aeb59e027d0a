/*
 * Opens a zip archive from bytes in memory through libzip and inflates its entries on request.
 * openFromMemory() lists every entry's name and declared size once, and the index in that list is
 * also libzip's index, which both read() and readStart() rely on. The declared sizes set how much
 * is allocated, and read() then holds the inflated data to them exactly.
 */
#include "platform/archive/ZipArchive.h"

#include <algorithm>
#include <new>

#include <zip.h>

namespace vh {

// Owns the bytes and the libzip handle that reads from them. The destructor body runs before the
// members are destroyed, so the handle is discarded while its bytes still exist.
struct ZipArchive::Impl {
    Bytes bytes;
    zip_t* zip = nullptr;
    ~Impl() {
        if (zip) zip_discard(zip);
    }
};

namespace {

std::string zipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

}  // namespace

ZipArchive::ZipArchive(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// The moves and the destructor are defaulted here because the header only declares Impl, and
// destroying a unique_ptr needs the complete type.
ZipArchive::ZipArchive(ZipArchive&&) noexcept = default;
ZipArchive& ZipArchive::operator=(ZipArchive&&) noexcept = default;
ZipArchive::~ZipArchive() = default;

Outcome<ZipArchive> ZipArchive::openFromMemory(Bytes bytes) {
    // libzip takes zero bytes for an archive without entries; no file we read is like that.
    if (bytes.empty()) return Outcome<ZipArchive>::failure("zip: no data");
    auto impl = std::make_unique<Impl>();
    // Moved to their final place first: libzip keeps a pointer to this buffer instead of a copy.
    // The Impl stays at one heap address, so moving the ZipArchive later leaves the pointer valid.
    impl->bytes = std::move(bytes);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(impl->bytes.data(), impl->bytes.size(), 0, &error);
    if (!source) {
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        return Outcome<ZipArchive>::failure("zip: " + text);
    }
    impl->zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!impl->zip) {
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        // A failed open leaves the source with the caller; after a successful one the handle owns
        // it.
        zip_source_free(source);
        return Outcome<ZipArchive>::failure("zip: " + text);
    }
    zip_error_fini(&error);

    // From here an early return cleans up through the archive's destructor.
    ZipArchive archive(std::move(impl));
    zip_int64_t count = zip_get_num_entries(archive.impl_->zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive.impl_->zip, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            return Outcome<ZipArchive>::failure("zip: unreadable entry " + std::to_string(i));
        Entry e;
        e.name = st.name;
        // An entry without a known size is listed as 0, so read() accepts it only if it inflates
        // to nothing.
        e.size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
        e.isDirectory = !e.name.empty() && e.name.back() == '/';
        archive.entries_.push_back(std::move(e));
    }
    return Outcome<ZipArchive>::success(std::move(archive));
}

// Inflates a whole entry into a buffer of its declared size. The limit is checked against that
// size before the allocation, and the loop never writes past the buffer.
Outcome<Bytes> ZipArchive::read(std::size_t index, std::uint64_t maxSize) const {
    if (index >= entries_.size()) return Outcome<Bytes>::failure("zip: no entry " + std::to_string(index));
    const Entry& entry = entries_[index];
    if (entry.size > maxSize)
        return Outcome<Bytes>::failure("zip: entry " + entry.name + " is larger than " + std::to_string(maxSize) + " bytes");
    Bytes out;
    try {
        out.resize(static_cast<std::size_t>(entry.size));
    } catch (const std::bad_alloc&) {
        return Outcome<Bytes>::failure("zip: not enough memory for the " + std::to_string(entry.size) + " bytes of " +
                                       entry.name);
    }
    zip_file_t* file = zip_fopen_index(impl_->zip, index, 0);
    if (!file) return Outcome<Bytes>::failure("zip: cannot open " + entry.name + ": " + zip_strerror(impl_->zip));
    std::size_t got = 0;
    // Read one byte past the declared size so that an entry inflating to more is caught.
    std::uint8_t extra = 0;
    for (;;) {
        // For an entry declared as 10 bytes, the loop fills out until got is 10, then asks for one
        // byte into extra. A result of 0 there is the proper end; a result of 1 means the entry
        // holds more and fails it. One call may return less than asked, hence the loop.
        void* dst = got < out.size() ? static_cast<void*>(out.data() + got) : static_cast<void*>(&extra);
        zip_uint64_t want = got < out.size() ? out.size() - got : 1;
        zip_int64_t n = zip_fread(file, dst, want);
        if (n < 0) {
            std::string text = zip_file_strerror(file);
            zip_fclose(file);
            return Outcome<Bytes>::failure("zip: reading " + entry.name + " failed: " + text);
        }
        if (n == 0) break;
        if (got >= out.size()) {
            zip_fclose(file);
            return Outcome<Bytes>::failure("zip: " + entry.name + " holds more than its declared size");
        }
        got += static_cast<std::size_t>(n);
    }
    int closed = zip_fclose(file);
    if (closed != 0) return Outcome<Bytes>::failure("zip: " + entry.name + ": " + zipErrorText(closed));
    // Catches the opposite case, data that ends early, which would leave zeros at the end of out.
    if (got != out.size()) return Outcome<Bytes>::failure("zip: " + entry.name + " is shorter than its declared size");
    return Outcome<Bytes>::success(std::move(out));
}

Outcome<Bytes> ZipArchive::readStart(std::size_t index, std::size_t count) const {
    if (index >= entries_.size()) return Outcome<Bytes>::failure("zip: no entry " + std::to_string(index));
    const Entry& entry = entries_[index];
    zip_file_t* file = zip_fopen_index(impl_->zip, index, 0);
    if (!file) return Outcome<Bytes>::failure("zip: cannot open " + entry.name + ": " + zip_strerror(impl_->zip));
    // Takes the smaller of the two sizes: asking for 24 bytes of a 10-byte entry allocates 10.
    Bytes out(static_cast<std::size_t>(std::min<std::uint64_t>(count, entry.size)));
    std::size_t got = 0;
    while (got < out.size()) {
        zip_int64_t n = zip_fread(file, out.data() + got, out.size() - got);
        if (n < 0) {
            std::string text = zip_file_strerror(file);
            zip_fclose(file);
            return Outcome<Bytes>::failure("zip: reading " + entry.name + " failed: " + text);
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    zip_fclose(file);
    // Data that ends early gives a shorter result, not an error, so callers must check the size
    // they get.
    out.resize(got);
    return Outcome<Bytes>::success(std::move(out));
}

Outcome<Bytes> ZipArchive::read(std::string_view name, std::uint64_t maxSize) const {
    // The match is exact, and the first of several entries with the same name wins.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) return read(i, maxSize);
    return Outcome<Bytes>::failure("zip: no entry named " + std::string(name));
}

}  // namespace vh
