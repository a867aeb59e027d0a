#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vh::test {

// A loopback port that refuses connections for as long as this object lives: it holds the
// port bound without listening, so no other program can take it in the meantime (a port
// merely found free a moment ago may be listened on by anything by the time it is used).
class ClosedLoopbackPort {
public:
    ClosedLoopbackPort();
    ~ClosedLoopbackPort();
    ClosedLoopbackPort(const ClosedLoopbackPort&) = delete;
    ClosedLoopbackPort& operator=(const ClosedLoopbackPort&) = delete;
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// A tiny HTTP/1.1 server on 127.0.0.1 and an ephemeral port, serving one connection at a
// time on its own thread. It records each request and answers with a fixed status, or holds
// the answer back while hold() is in force.
class TestHttpServer {
public:
    struct Received {
        std::string method;
        std::string target;
        std::string headers;
        std::string body;
    };

    explicit TestHttpServer(int status = 200);
    ~TestHttpServer();

    int port() const { return port_; }
    std::string url(const std::string& path) const;

    std::vector<Received> received() const;
    // Waits (up to the limit) until n requests have arrived; true if they did.
    bool waitForRequests(std::size_t n, std::chrono::milliseconds limit = std::chrono::seconds(20));
    void hold(bool held);

private:
    void serve();
    void handle(int fd);

    int listenFd_ = -1;
    int port_ = 0;
    int status_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    std::vector<Received> received_;
    std::thread thread_;
};

}  // namespace vh::test
