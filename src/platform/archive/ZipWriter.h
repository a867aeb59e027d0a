#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/archive/Outcome.h"

namespace vh {

// Builds a zip archive in memory (for the tools that make the image archive, and for tests).
class ZipWriter {
public:
    enum class Method { Store, Deflate };

    // Entries keep the order of adding. A name is a "/"-separated path inside the archive.
    void add(std::string_view name, Bytes content, Method method = Method::Deflate);
    // The archive's bytes, or why it could not be made.
    Outcome<Bytes> finish() const;

private:
    struct Item {
        std::string name;
        Bytes content;
        Method method;
    };
    std::vector<Item> items_;
};

}  // namespace vh
