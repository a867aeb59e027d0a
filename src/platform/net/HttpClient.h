#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vh {

// Form fields in the order they are sent.
using FormFields = std::vector<std::pair<std::string, std::string>>;

// Fire-and-forget HTTP requests. Replies are not handed back: the game does not read them.
class HttpClient {
public:
    virtual ~HttpClient() = default;

    // Queues a POST of the fields, form-urlencoded, to the url (http or https). Returns at
    // once on the game thread; the request runs later elsewhere and its end is only recorded.
    // No fields send a POST with an empty body; an empty url is ignored.
    virtual void postForm(const std::string& url, const FormFields& fields) = 0;
};

}  // namespace vh
