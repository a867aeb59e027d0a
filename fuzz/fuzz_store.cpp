// The store file's loader: any bytes either fail to parse or give a value that survives
// writing and reading back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/store/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    vh::Json::Decoded decoded = vh::Json::decode(text, vh::JsonFlavour::Store);
    if (!decoded.value) return 0;
    std::string again = vh::Json::encode(*decoded.value, vh::JsonFlavour::Store);
    vh::Json::Decoded back = vh::Json::decode(again, vh::JsonFlavour::Store);
    if (!back.value || !(*back.value == *decoded.value)) std::abort();
    vh::Json::encode(*decoded.value, vh::JsonFlavour::Plain);
    return 0;
}
