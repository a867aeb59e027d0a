/*
 * Collects named contents and builds a zip archive from them in memory with libzip. add() only
 * stores an item; finish() registers them all, lets zip_close() write the archive into a buffer
 * source and copies the bytes out of it. The items are left as they were, so finish() can be
 * called again, also after further add() calls.
 */
#include "platform/archive/ZipWriter.h"

#include <zip.h>

namespace vh {

void ZipWriter::add(std::string_view name, Bytes content, Method method) {
    items_.push_back({std::string(name), std::move(content), method});
}

Outcome<Bytes> ZipWriter::finish() const {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!target) return Outcome<Bytes>::failure(std::string("zip: ") + zip_error_strerror(&error));
    // Keep the buffer source alive after zip_close so its bytes can be read back.
    zip_source_keep(target);
    zip_t* zip = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    if (!zip) {
        std::string text = zip_error_strerror(&error);
        zip_source_free(target);
        return Outcome<Bytes>::failure("zip: " + text);
    }
    for (const Item& item : items_) {
        // The last argument 0 leaves the content owned by the item. libzip reads it only in
        // zip_close(), so items_ must not change before then.
        zip_source_t* content = zip_source_buffer(zip, item.content.data(), item.content.size(), 0);
        zip_int64_t index = content ? zip_file_add(zip, item.name.c_str(), content, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            std::string text = zip_strerror(zip);
            // zip_file_add() takes the source over only when it succeeds. It also fails for a name
            // already added, since no overwrite flag is given.
            if (content) zip_source_free(content);
            zip_discard(zip);
            zip_source_free(target);
            return Outcome<Bytes>::failure("zip: cannot add " + item.name + ": " + text);
        }
        zip_set_file_compression(zip, static_cast<zip_uint64_t>(index),
                                 item.method == Method::Store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    if (zip_close(zip) != 0) {
        std::string text = zip_strerror(zip);
        // A failed close leaves the handle open, so it still has to be discarded.
        zip_discard(zip);
        zip_source_free(target);
        return Outcome<Bytes>::failure("zip: " + text);
    }
    Bytes out;
    zip_stat_t st;
    if (zip_source_stat(target, &st) == 0 && zip_source_open(target) == 0) {
        out.resize(static_cast<std::size_t>(st.size));
        zip_int64_t n = out.empty() ? 0 : zip_source_read(target, out.data(), out.size());
        zip_source_close(target);
        // A short or failed read empties out, which the check below turns into the error.
        if (n < 0 || static_cast<std::size_t>(n) != out.size()) out.clear();
    }
    zip_source_free(target);
    if (out.empty()) return Outcome<Bytes>::failure("zip: cannot read the finished archive back");
    return Outcome<Bytes>::success(std::move(out));
}

}  // namespace vh
