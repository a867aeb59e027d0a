/*
 * Stores each POST that has a url, along with the body CurlHttpClient::formBody makes for it.
 */
#include "platform/net/RecordingHttpClient.h"

#include "platform/net/CurlHttpClient.h"

namespace vh {

void RecordingHttpClient::postForm(const std::string& url, const FormFields& fields) {
    if (url.empty()) return;
    requests_.push_back({url, fields, CurlHttpClient::formBody(fields)});
}

}  // namespace vh
