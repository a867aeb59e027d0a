#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vh {

// Stand-in for the maker's system extension. Locale and country come from DeviceFacts; the
// log, the busy indicator and the local notification write one line on stderr saying what
// the device would do, and remember it for tests. Game thread only.
class NativeSystem {
public:
    static NativeSystem& instance();

    std::string locale() const;
    std::string countryCode() const;
    // The version of this build (VARNHOLT_VERSION), e.g. "0.1.0".
    static std::string appVersion();

    void log(std::string_view message);
    void showBusy(bool shown);
    void sendLocalNote(std::string_view message);

    bool busyShown() const { return busy_; }
    const std::vector<std::string>& sentNotes() const { return notes_; }
    void reset();

private:
    bool busy_ = false;
    std::vector<std::string> notes_;
};

}  // namespace vh
