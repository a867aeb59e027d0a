#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/app/EventSource.h"
#include "platform/app/InputEvent.h"

namespace vh {

// Timed input for headless runs, one event a line (docs/input-format.md):
//   <frame> press <x> <y> | release <x> <y> | move <x> <y> | cancel
//   <frame> key back | key <code> | text <utf8...> | deactivate | activate | quit
// Frames count from 1 (0 means the first frame). A line starting with '#' is a comment, and
// so is the rest of a line after " #", except in a text event, whose text runs to the end
// of its line. A malformed line is reported on the error stream with its line number and
// skipped; so is a pointer event whose coordinates are not finite. Events of one frame keep
// their order in the file.
class InputScript : public EventSource {
public:
    struct Entry {
        std::uint64_t frame = 0;
        InputEvent event;
    };

    static constexpr int KEY_BACK = 16777238;

    InputScript() = default;
    static InputScript parse(std::istream& in, const std::string& name, std::ostream& errors);
    // Reads a file; a file that cannot be opened is reported and gives an empty script.
    static InputScript load(const std::string& path, std::ostream& errors);

    const std::vector<Entry>& entries() const { return entries_; }
    int malformedLines() const { return malformed_; }

    // Posts the events of this frame and of any earlier frame not yet delivered.
    void poll(Application& app, std::uint64_t frame) override;

private:
    std::vector<Entry> entries_;
    std::size_t next_ = 0;
    int malformed_ = 0;
};

}  // namespace vh
