#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/net/CurlHttpClient.h"
#include "TestHttpServer.h"

extern char** environ;

namespace vh {
namespace {

namespace fs = std::filesystem;

bool accepts(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

// A TLS server on 127.0.0.1 with a self-signed certificate made for the test, run by the
// openssl tool (scripts/setup installs it).
class SelfSignedServer {
public:
    SelfSignedServer() {
        std::string tmpl = (fs::temp_directory_path() / "vh-tls-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) return;
        dir_ = tmpl;
        std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout '" +
                           (dir_ / "key.pem").string() + "' -out '" + (dir_ / "cert.pem").string() +
                           "' >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0) return;
        port_ = test::unusedLoopbackPort();
        std::string port = std::to_string(port_), cert = (dir_ / "cert.pem").string(), key = (dir_ / "key.pem").string();
        const char* argv[] = {"openssl", "s_server", "-quiet", "-www", "-accept", port.c_str(),
                              "-cert", cert.c_str(), "-key", key.c_str(), nullptr};
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&pid_, "openssl", &quiet, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&quiet);
        for (int i = 0; pid_ && i < 200 && !accepts(port_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    ~SelfSignedServer() {
        if (pid_) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    bool up() const { return pid_ && accepts(port_); }
    int port() const { return port_; }

private:
    fs::path dir_;
    pid_t pid_ = 0;
    int port_ = 0;
};

// Certificates are checked: a server whose certificate no authority signed gets no request.
TEST(TlsCheckTest, SelfSignedCertificateIsRefused) {
    SelfSignedServer server;
    if (!server.up()) GTEST_SKIP() << "the openssl tool is missing (scripts/setup installs it)";
    CurlHttpClient client;
    client.postForm("https://127.0.0.1:" + std::to_string(server.port()) + "/", {{"a", "1"}});
    ASSERT_TRUE(client.waitUntilIdle(std::chrono::seconds(20)));
    auto stats = client.stats();
    EXPECT_EQ(stats.failed, 1);
    EXPECT_EQ(stats.succeeded, 0);
    EXPECT_EQ(stats.lastStatus, 0);
    EXPECT_NE(stats.lastError.find("certificate"), std::string::npos) << stats.lastError;
}

}  // namespace
}  // namespace vh
