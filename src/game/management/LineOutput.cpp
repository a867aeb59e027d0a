/*
 * Sends lines to one C stream, either a file opened here or the process's stdout; `ownsFile_`
 * decides whether close() closes that stream or only flushes it.
 */
#include "game/management/LineOutput.h"

namespace varnholt {

bool LineOutput::open(const std::string& path, const char* what) {
    close();
    if (path == "-") {
        out_ = stdout;
        ownsFile_ = false;
        return true;
    }
    out_ = std::fopen(path.c_str(), "w");
    // Set even when fopen fails: `out_` is null then, and close() and write() return before
    // reading it.
    ownsFile_ = true;
    if (!out_) {
        std::fprintf(stderr, "varnholt: cannot write the %s file %s; no %s is written\n", what, path.c_str(), what);
        return false;
    }
    return true;
}

void LineOutput::close() {
    if (!out_) return;
    if (ownsFile_)
        std::fclose(out_);
    else
        std::fflush(out_);
    out_ = nullptr;
}

void LineOutput::write(const std::string& line, bool flush) {
    if (!out_) return;
    std::fwrite(line.data(), 1, line.size(), out_);
    std::fputc('\n', out_);
    if (flush || !ownsFile_) std::fflush(out_);
}

}  // namespace varnholt
