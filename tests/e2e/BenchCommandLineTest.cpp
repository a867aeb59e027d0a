/*
 * Runs each benchmark program listed in VARNHOLT_BENCHES through a shell and checks its exit
 * status and printed text.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

std::vector<std::string> benches() {
    std::vector<std::string> out;
    // Paths are separated by '|', and empty pieces are dropped: "a||b" gives a and b.
    std::stringstream list(VARNHOLT_BENCHES);
    for (std::string file; std::getline(list, file, '|');)
        if (!file.empty()) out.push_back(file);
    return out;
}

struct Result {
    int status = -1;
    std::string output;
};

// The status stays -1 if the pipe cannot open or the shell does not exit normally, so it matches
// neither 0 nor 2.
Result run(const std::string& command) {
    Result r;
    // popen captures only standard output, so standard error is merged in for the message checks.
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    char buf[512];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) r.output.append(buf, n);
    int status = ::pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace

// --help prints the usage and runs nothing; an unknown option or a bad value is refused
// with exit status 2 before anything runs.
TEST(BenchCommandLine, HelpRunsNothingAndUnknownOptionsAreRefused) {
    // Stopping here on a wrong count also keeps front() below off an empty list.
    ASSERT_EQ(benches().size(), 7u);
    for (const std::string& bench : benches()) {
        Result help = run("'" + bench + "' --help");
        EXPECT_EQ(help.status, 0) << bench;
        // rfind from position 0 matches only at the very start, so any earlier output fails.
        EXPECT_EQ(help.output.rfind("usage: ", 0), 0u) << bench << ": " << help.output;
        EXPECT_NE(help.output.find("--help"), std::string::npos) << bench;

        Result unknown = run("'" + bench + "' --no-such-option");
        EXPECT_EQ(unknown.status, 2) << bench;
        EXPECT_NE(unknown.output.find("unknown option \"--no-such-option\""), std::string::npos) << unknown.output;
    }
    Result bad = run("'" + benches().front() + "' --frames ten");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("bad value \"ten\" for --frames"), std::string::npos) << bad.output;
}
