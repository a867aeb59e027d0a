// The input-script parser on any text: every line either parses or is reported and skipped;
// every pointer event it keeps has finite stage coordinates, and the events come in frame
// order.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/app/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream errors;
    vh::InputScript script = vh::InputScript::parse(in, "fuzz.txt", errors);
    std::uint64_t frame = 0;
    for (const auto& e : script.entries()) {
        if (e.frame < frame) std::abort();
        frame = e.frame;
        if (!std::isfinite(e.event.x) || !std::isfinite(e.event.y)) std::abort();
    }
    if (script.malformedLines() > 0 && errors.str().find("fuzz.txt:") == std::string::npos) std::abort();
    return 0;
}
