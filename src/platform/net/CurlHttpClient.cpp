/*
 * Sends form POSTs from one worker thread that sleeps until the queue has an entry. postForm
 * encodes the fields and queues the request; run takes the oldest one and perform drives it
 * through the curl multi handle to a reply, an error or a cancel. mutex_ guards the queue, the
 * flags and the counters, and is not held during network work. shutdown sets stopping_, wakes the
 * worker from either of its two waits and joins it, after which the multi handle can be freed.
 */
#include "platform/net/CurlHttpClient.h"

#include <cstdio>
#include <iostream>

#include <curl/curl.h>

namespace vh {

namespace {

void initCurlOnce() {
    // A function-local static is initialised once even when several threads construct clients at
    // the same time.
    static const bool done = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)done;
}

// Claiming the full size tells curl that the data was consumed; a smaller number would abort the
// transfer with a write error.
std::size_t discardReply(char*, std::size_t size, std::size_t count, void*) { return size * count; }

CURLM* multiOf(void* p) { return static_cast<CURLM*>(p); }

}  // namespace

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Options{}) {}

CurlHttpClient::CurlHttpClient(Options options) : options_(options) {
    // With a capacity of 0, postForm would find the empty queue full and pop from it.
    if (options_.queueCapacity == 0) options_.queueCapacity = 1;
    initCurlOnce();
    multi_ = curl_multi_init();
    // Started last, because run uses the multi handle and the other members right away.
    worker_ = std::thread([this] { run(); });
}

CurlHttpClient::~CurlHttpClient() {
    shutdown();
    curl_multi_cleanup(multiOf(multi_));
}

std::string CurlHttpClient::formBody(const FormFields& fields) {
    std::string body;
    auto append = [&body](const std::string& s) {
        // The explicit size keeps a zero byte inside a value from ending it early.
        char* escaped = curl_easy_escape(nullptr, s.data(), static_cast<int>(s.size()));
        if (escaped) body += escaped;
        curl_free(escaped);
    };
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) body.push_back('&');
        append(fields[i].first);
        body.push_back('=');
        append(fields[i].second);
    }
    return body;
}

void CurlHttpClient::postForm(const std::string& url, const FormFields& fields) {
    if (url.empty()) return;
    Request request{url, formBody(fields)};
    bool reportDrop = false;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        // The running request has already left the queue and does not count: at capacity 16, the
        // seventeenth waiting request pushes out the first.
        if (queue_.size() >= options_.queueCapacity) {
            queue_.pop_front();
            ++stats_.dropped;
            reportDrop = !reportedDrop_;
            reportedDrop_ = true;
        }
        queue_.push_back(std::move(request));
    }
    wake_.notify_one();
    if (reportDrop)
        std::cerr << "net: request queue full (" << options_.queueCapacity
                  << "), dropping the oldest requests; further drops are only counted\n";
}

CurlHttpClient::Stats CurlHttpClient::stats() const {
    std::lock_guard lock(mutex_);
    return stats_;
}

bool CurlHttpClient::waitUntilIdle(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    // stopping_ ends the wait early, so idleness is tested again for the result.
    return idle_.wait_for(lock, wait, [this] { return (queue_.empty() && !running_) || stopping_; }) &&
           queue_.empty() && !running_;
}

void CurlHttpClient::shutdown() {
    {
        std::lock_guard lock(mutex_);
        // Lets the destructor call this again after an explicit shutdown.
        if (stopping_ && !worker_.joinable()) return;
        stopping_ = true;
        // Counts only the waiting requests; perform counts the running one when it sees stopping_.
        stats_.cancelled += static_cast<int>(queue_.size());
        queue_.clear();
    }
    wake_.notify_all();
    // The condition variable cannot reach a worker inside curl_multi_poll. The wakeup also holds
    // for the next poll, so one sent just before the worker starts polling is not lost.
    curl_multi_wakeup(multiOf(multi_));
    if (worker_.joinable()) worker_.join();
    idle_.notify_all();
}

void CurlHttpClient::run() {
    for (;;) {
        Request request;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            request = std::move(queue_.front());
            queue_.pop_front();
            // Set under the same lock as the pop, so waitUntilIdle cannot take a request between
            // queue and transfer for idleness.
            running_ = true;
        }
        perform(request);
        {
            std::lock_guard lock(mutex_);
            running_ = false;
        }
        idle_.notify_all();
    }
}

void CurlHttpClient::perform(const Request& request) {
    CURL* easy = curl_easy_init();
    if (!easy) {
        std::lock_guard lock(mutex_);
        ++stats_.finished;
        ++stats_.failed;
        stats_.lastStatus = 0;
        stats_.lastError = "curl_easy_init failed";
        return;
    }
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // The size must come before COPYPOSTFIELDS, which uses it to know how many bytes to copy.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for timeouts, which does not suit a process with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.totalTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discardReply);
    // curl writes here while the handle lives, so the buffer must last until curl_easy_cleanup.
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);

    CURLM* multi = multiOf(multi_);
    curl_multi_add_handle(multi, easy);
    CURLcode result = CURLE_OK;
    bool done = false;
    bool cancelled = false;
    while (!done) {
        int active = 0;
        CURLMcode mc = curl_multi_perform(multi, &active);
        if (mc != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            std::snprintf(errorText, sizeof errorText, "%s", curl_multi_strerror(mc));
            break;
        }
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) {
                result = msg->data.result;
                done = true;
            }
        }
        // Tested before stopping_, so a request that completes during shutdown still counts as
        // finished.
        if (done) break;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) {
                cancelled = true;
                break;
            }
        }
        // Sleeps until there is socket activity, a curl timeout, a wakeup or one second has
        // passed.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    long status = 0;
    if (done) curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);

    std::lock_guard lock(mutex_);
    // A cancelled request leaves finished, lastStatus and lastError as they were.
    if (cancelled) {
        ++stats_.cancelled;
        return;
    }
    ++stats_.finished;
    stats_.lastStatus = status;
    // A redirect is not followed, so the form did not arrive: only a 2xx answer succeeds.
    if (result == CURLE_OK && status >= 200 && status < 300) {
        ++stats_.succeeded;
        stats_.lastError.clear();
    } else {
        ++stats_.failed;
        // A transfer error takes precedence over the status; a 302 reply without one gives "HTTP
        // status 302".
        stats_.lastError = result != CURLE_OK ? (errorText[0] ? errorText : curl_easy_strerror(result))
                                              : "HTTP status " + std::to_string(status);
    }
}

}  // namespace vh
