// The tagged text reader on any text, plain or compressed: it gives a value or null, never
// throws; a value it gives is written back and read again without fault.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string_view>

#include "game/connectivity/TaggedTextSerializer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The reader's notices of malformed texts go to std::cerr; kept out of the fuzzer's log.
    static std::ostringstream sink;
    static std::streambuf* const quiet = std::cerr.rdbuf(sink.rdbuf());
    (void)quiet;
    sink.str({});

    using varnholt::TaggedTextSerializer;
    TaggedTextSerializer::Value value =
        TaggedTextSerializer::read(std::string_view(reinterpret_cast<const char*>(data), size));
    if (value.isNull()) return 0;
    std::string again = TaggedTextSerializer::stringify(value.plain);
    if (TaggedTextSerializer::read(again).isNull()) std::abort();
    return 0;
}
