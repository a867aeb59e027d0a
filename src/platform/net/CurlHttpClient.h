#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/net/HttpClient.h"

namespace vh {

// HttpClient on libcurl with one worker thread. The game thread only puts requests into a
// bounded queue; when the queue is full the oldest waiting request is dropped (the first drop
// is reported on stderr). The worker runs one request at a time with connect and total
// timeouts, checks TLS certificates and host names, follows no redirects and speaks only
// http and https. Replies are read and thrown away; the outcome is counted in stats().
//
// Destruction (or shutdown()) cancels the running request and every queued one and joins the
// worker at once, without waiting for their timeouts.
class CurlHttpClient final : public HttpClient {
public:
    struct Options {
        std::chrono::milliseconds connectTimeout{5000};
        std::chrono::milliseconds totalTimeout{15000};
        std::size_t queueCapacity = 16;
    };

    struct Stats {
        int finished = 0;    // requests that ended, with a reply or with a network error
        int succeeded = 0;   // of those, requests answered with a 2xx status
        int failed = 0;      // network errors and every other status (a redirect among them)
        int dropped = 0;     // pushed out of a full queue
        int cancelled = 0;   // still queued or running at shutdown
        long lastStatus = 0; // HTTP status of the last reply, 0 when the last request got none
        std::string lastError;
    };

    CurlHttpClient();
    explicit CurlHttpClient(Options options);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void postForm(const std::string& url, const FormFields& fields) override;

    Stats stats() const;
    // Blocks until nothing is queued or running, or the wait is over; true when idle. For
    // tests and for an orderly exit, never for the frame loop.
    bool waitUntilIdle(std::chrono::milliseconds wait);
    // Cancels everything and joins the worker. Later posts are ignored.
    void shutdown();

    // The form-urlencoded body of the fields: "k=v&k2=v2", every byte outside A-Z a-z 0-9
    // "-._~" percent-encoded.
    static std::string formBody(const FormFields& fields);

private:
    struct Request {
        std::string url;
        std::string body;
    };

    void run();
    void perform(const Request& request);

    Options options_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Request> queue_;
    bool running_ = false;
    bool stopping_ = false;
    bool reportedDrop_ = false;
    Stats stats_;
    void* multi_ = nullptr;
    std::thread worker_;
};

}  // namespace vh
