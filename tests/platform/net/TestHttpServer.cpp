/*
 * Implements the loopback helpers for the network tests: a port that refuses connections and a
 * small threaded HTTP server. The server's thread accepts a connection, reads one request, records
 * it, waits while answers are held, then replies and closes. The record and the hold flag are
 * guarded by one mutex, and one condition variable announces changes to both. Blocking calls on
 * sockets are preceded by a poll of 50 ms, so that the thread notices the stop flag and the
 * destructor can join it.
 */
#include "TestHttpServer.h"

#include <cstdlib>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vh::test {

ClosedLoopbackPort::ClosedLoopbackPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port was left at zero, so bind lets the system choose a free one and getsockname reads
    // back which it was.
    socklen_t len = sizeof addr;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error("test port: cannot bind 127.0.0.1");
    port_ = ntohs(addr.sin_port);
}

ClosedLoopbackPort::~ClosedLoopbackPort() {
    if (fd_ >= 0) ::close(fd_);
}

TestHttpServer::TestHttpServer(int status) : status_(status) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 16) != 0)
        throw std::runtime_error("test server: cannot listen on 127.0.0.1");
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, because serve() uses the listening socket and must not run before it is set
    // up.
    thread_ = std::thread([this] { serve(); });
}

TestHttpServer::~TestHttpServer() {
    stop_ = true;
    {
        // Changing the flag under the mutex keeps a handler from checking it and falling asleep
        // just before the notification. The thread is joined before the socket is closed, since
        // serve() may still be polling it.
        std::lock_guard lock(mutex_);
        held_ = false;
    }
    changed_.notify_all();
    thread_.join();
    ::close(listenFd_);
}

std::string TestHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<TestHttpServer::Received> TestHttpServer::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

bool TestHttpServer::waitForRequests(std::size_t n, std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    // Requests are counted on arrival, not when answered, so this works while answers are held.
    return changed_.wait_for(lock, limit, [&] { return received_.size() >= n; });
}

void TestHttpServer::hold(bool held) {
    {
        std::lock_guard lock(mutex_);
        held_ = held;
    }
    changed_.notify_all();
}

void TestHttpServer::serve() {
    while (!stop_) {
        pollfd p{listenFd_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        handle(fd);
        ::close(fd);
    }
}

void TestHttpServer::handle(int fd) {
    std::string data;
    char buf[4096];
    std::size_t headerEnd = std::string::npos;
    std::size_t contentLength = 0;
    while (!stop_) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return;
        data.append(buf, static_cast<std::size_t>(n));
        if (headerEnd == std::string::npos) {
            // The search covers everything read so far, because the blank line that ends the
            // headers may be split between two reads.
            headerEnd = data.find("\r\n\r\n");
            if (headerEnd == std::string::npos) continue;
            std::string lower = data.substr(0, headerEnd);
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            std::size_t cl = lower.find("content-length:");
            // Header names are case-insensitive, hence the lowered copy. 15 is the length of
            // "content-length:", and strtoul skips the space after it. Without this header the
            // body counts as empty.
            if (cl != std::string::npos) contentLength = std::strtoul(lower.c_str() + cl + 15, nullptr, 10);
        }
        if (data.size() >= headerEnd + 4 + contentLength) break;
    }
    // Reached with incomplete headers when the server is stopped in the middle of a request.
    if (headerEnd == std::string::npos) return;
    Received r;
    std::string requestLine = data.substr(0, data.find("\r\n"));
    std::size_t s1 = requestLine.find(' '), s2 = requestLine.rfind(' ');
    r.method = requestLine.substr(0, s1);
    // For "POST /x HTTP/1.1" the spaces are at 4 and 7, so the target is the 2 characters from 5.
    r.target = requestLine.substr(s1 + 1, s2 - s1 - 1);
    r.headers = data.substr(0, headerEnd);
    r.body = data.substr(headerEnd + 4, contentLength);
    {
        std::unique_lock lock(mutex_);
        // Recorded and announced before the wait, so a test can see a request whose answer is
        // still held. The wait releases the mutex, which lets received() and hold() go on
        // meanwhile.
        received_.push_back(std::move(r));
        changed_.notify_all();
        changed_.wait(lock, [this] { return !held_ || stop_; });
    }
    // Content-Length matches the two letters of "ok". MSG_NOSIGNAL matters when the client has
    // already given up: writing to its closed connection would otherwise raise SIGPIPE and end the
    // test program.
    std::string reply = "HTTP/1.1 " + std::to_string(status_) + " X\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
    ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
}

}  // namespace vh::test
