// The symbol file loader on any text: parse, check, and make each symbol it accepted (a
// refused file or symbol is an error list, never a crash). Symbols nest at most the loader's
// cap deep, so making one cannot recurse without end.
#include <cstdint>
#include <string_view>

#include "platform/symbols/SymbolLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vh::SymbolLibrary library;
    library.loadString(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    int made = 0;
    for (const std::string& name : library.names()) {
        if (++made > 16) break;
        library.create(name);
    }
    return 0;
}
