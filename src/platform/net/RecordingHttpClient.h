#pragma once

#include "platform/net/HttpClient.h"

namespace vh {

// Keeps every request instead of sending it, for tests of the callers.
class RecordingHttpClient final : public HttpClient {
public:
    struct Request {
        std::string url;
        FormFields fields;
        // The body as the curl client would send it.
        std::string body;
    };

    void postForm(const std::string& url, const FormFields& fields) override;

    const std::vector<Request>& requests() const { return requests_; }
    void clear() { requests_.clear(); }

private:
    std::vector<Request> requests_;
};

}  // namespace vh
