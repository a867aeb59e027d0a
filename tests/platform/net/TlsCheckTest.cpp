/*
 * Checks that the HTTP client refuses a server whose certificate is self-signed. A helper makes a
 * key and certificate in a temporary folder, starts the openssl tool as a child process, and reads
 * the chosen port from the child's output. It ends in one of three states: up with a port, missing
 * the tool, or failed with a recorded problem. The test skips in the second state and fails in the
 * third, so a broken setup is not mistaken for a refusal. The destructor stops the child and
 * removes the folder.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/net/CurlHttpClient.h"

extern char** environ;

namespace vh {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened yields empty text, which lets the polling below start before the
// server has written anything.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A TLS server on 127.0.0.1 with a self-signed certificate made for the test, run by the
// openssl tool (scripts/setup installs it). The server picks its own port and names it on its
// output ("ACCEPT 127.0.0.1:<port>"), so no other program can stand in for it; its error
// output is kept, and a server that ends before it listens is reported with it.
class SelfSignedServer {
public:
    SelfSignedServer() {
        std::string tmpl = (fs::temp_directory_path() / "vh-tls-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the string's own writable
        // buffer.
        if (!mkdtemp(tmpl.data())) {
            problem_ = "cannot make a temporary folder";
            return;
        }
        dir_ = tmpl;
        // -nodes leaves the key without a passphrase, since nobody is there to type one when the
        // server starts. Error output is kept in a file for the problem text.
        std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout '" +
                           (dir_ / "key.pem").string() + "' -out '" + (dir_ / "cert.pem").string() + "' >/dev/null 2>'" +
                           (dir_ / "req.err").string() + "'";
        int made = std::system(make.c_str());
        // 127 is the shell's exit status for a command it cannot find, which sets an absent tool
        // apart from one that ran and failed.
        if (WIFEXITED(made) && WEXITSTATUS(made) == 127) {
            missing_ = true;
            return;
        }
        if (made != 0) {
            problem_ = "openssl could not make a certificate: " + readAll(dir_ / "req.err");
            return;
        }
        const std::string cert = (dir_ / "cert.pem").string(), key = (dir_ / "key.pem").string();
        const std::string out = (dir_ / "server.out").string(), err = (dir_ / "server.err").string();
        // Port 0 lets the system choose a free port. The array points into the strings above,
        // which must live until the spawn call returns.
        const char* argv[] = {"openssl", "s_server", "-www", "-accept", "127.0.0.1:0",
                              "-cert", cert.c_str(), "-key", key.c_str(), nullptr};
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        // Input comes from /dev/null so that the server does not read the test's terminal. Output
        // and errors go to separate files, because the first is searched for the port and the
        // second is quoted in problems.
        posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int spawned = posix_spawnp(&pid_, "openssl", &files, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&files);
        if (spawned != 0) {
            pid_ = 0;
            // posix_spawnp returns the error number instead of setting errno. The pid is cleared
            // so that the destructor does not signal a process that was not started.
            problem_ = std::string("cannot start openssl s_server: ") + std::strerror(spawned);
            return;
        }
        const std::string mark = "ACCEPT 127.0.0.1:";
        // 400 rounds of 25 ms give the server about 10 s to name its port.
        for (int i = 0; i < 400 && port_ == 0; ++i) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                // This waitpid has already collected the child, and the system may reuse its
                // number, so the destructor must not signal it.
                pid_ = 0;
                problem_ = "openssl s_server ended (status " + std::to_string(status) + "): " + readAll(err);
                return;
            }
            std::string said = readAll(out);
            // The line must be complete before the number is read; otherwise a partly written
            // 45678 could be taken as 456.
            if (std::size_t at = said.find(mark); at != std::string::npos && said.find('\n', at) != std::string::npos)
                port_ = std::atoi(said.c_str() + at + mark.size());
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        if (port_ == 0) problem_ = "openssl s_server named no port within 10 s: " + readAll(err);
    }
    ~SelfSignedServer() {
        if (pid_) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    // The openssl tool is not installed.
    bool missing() const { return missing_; }
    bool up() const { return port_ != 0; }
    // Why the server is not up.
    const std::string& problem() const { return problem_; }
    int port() const { return port_; }

private:
    fs::path dir_;
    // Zero means there is no child to stop.
    pid_t pid_ = 0;
    int port_ = 0;
    bool missing_ = false;
    std::string problem_;
};

// Certificates are checked: a server whose certificate no authority signed gets no request.
TEST(TlsCheckTest, SelfSignedCertificateIsRefused) {
    SelfSignedServer server;
    if (server.missing()) GTEST_SKIP() << "the openssl tool is missing (scripts/setup installs it)";
    ASSERT_TRUE(server.up()) << "the server did not start: " << server.problem();
    CurlHttpClient client;
    client.postForm("https://127.0.0.1:" + std::to_string(server.port()) + "/", {{"a", "1"}});
    ASSERT_TRUE(client.waitUntilIdle(std::chrono::seconds(20)));
    auto stats = client.stats();
    EXPECT_EQ(stats.failed, 1);
    EXPECT_EQ(stats.succeeded, 0);
    // The handshake fails before any HTTP exchange, so there is no status. The error text must
    // name the certificate, which rules out a plain connection failure.
    EXPECT_EQ(stats.lastStatus, 0);
    EXPECT_NE(stats.lastError.find("certificate"), std::string::npos) << stats.lastError;
}

}  // namespace
}  // namespace vh
