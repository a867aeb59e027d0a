#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/store/StoreValue.h"

namespace vh {

// JSON text of value trees, for the modules that must not include the JSON library.
//
// Two flavours:
// - Plain: ordinary JSON for other programs (a game-server request). Numbers that are not
//   finite (the unset number among them) are written as null; integral numbers are written
//   without a fraction.
// - Store: the store file's form, which keeps every value distinct. A non-finite number is
//   written as the object {"$number": "NaN"} (or "Infinity", "-Infinity"), and every map key
//   beginning with "$" is written with one more "$" in front, so no stored map can be
//   mistaken for such a number.
enum class JsonFlavour { Plain, Store };

class Json {
public:
    struct Decoded {
        std::optional<StoreValue> value;
        std::string error;  // empty when value is set
    };

    // Compact JSON text (no spaces, no line breaks), UTF-8, maps in their key order.
    static std::string encode(const StoreValue& value, JsonFlavour flavour = JsonFlavour::Plain);
    // Indented text for files a person may read.
    static std::string encodePretty(const StoreValue& value, JsonFlavour flavour = JsonFlavour::Plain);

    // Parses one JSON text. Never throws: a syntax error, invalid UTF-8 or a nesting deeper
    // than maxDepth gives no value and the parser's message.
    static Decoded decode(std::string_view text, JsonFlavour flavour = JsonFlavour::Plain);

    static constexpr int maxDepth = 512;
};

}  // namespace vh
