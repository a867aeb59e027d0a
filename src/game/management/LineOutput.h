#pragma once

#include <cstdio>
#include <string>

namespace varnholt {

// A text output of whole lines for the game's machine-read logs (the run trace, the status
// line): a file, or standard output for "-". Each line is flushed on standard output, where
// a reader may wait on it, and when asked. Game thread only.
class LineOutput {
public:
    LineOutput() = default;
    ~LineOutput() { close(); }
    LineOutput(const LineOutput&) = delete;
    LineOutput& operator=(const LineOutput&) = delete;

    // Writes into `path` ("-": standard output) from now on, closing an earlier one. A file
    // that cannot be opened is named on stderr as the `what` file and gives false.
    bool open(const std::string& path, const char* what);
    void close();
    bool active() const { return out_ != nullptr; }
    // One line; its newline is added.
    void write(const std::string& line, bool flush = false);

private:
    std::FILE* out_ = nullptr;
    bool ownsFile_ = false;
};

}  // namespace varnholt
