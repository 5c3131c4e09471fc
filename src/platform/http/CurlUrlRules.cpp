/*
 * Splits a URL with libcurl and passes its scheme and host to CheckParts for the verdict; a
 * failure before that returns its own error text.
 */
#include "platform/http/UrlRules.h"

#include <curl/curl.h>

#include <memory>

namespace Vorn::Platform::Http {

namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
// curl_url_get allocates the part it returns, so the destructor frees it on every return path;
// curl_free accepts the null of a part not fetched.
struct CurlText {
    char* text = nullptr;
    ~CurlText() { curl_free(text); }
};

}  // namespace

// Parsed by libcurl, the parser of the client that sends it.
Status UrlRules::CheckUrl(std::string_view url) {
    std::unique_ptr<CURLU, UrlDeleter> handle(curl_url());
    if (!handle) return Status::Failure("out of memory");
    // libcurl reads up to a terminating null, which a string_view does not promise.
    std::string text(url);
    if (curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return Status::Failure("malformed URL");
    CurlText scheme, host;
    if (curl_url_get(handle.get(), CURLUPART_SCHEME, &scheme.text, 0) != CURLUE_OK)
        return Status::Failure("URL without scheme");
    if (curl_url_get(handle.get(), CURLUPART_HOST, &host.text, 0) != CURLUE_OK || !host.text || !*host.text)
        return Status::Failure("URL without host");
    return CheckParts(scheme.text, host.text);
}

}  // namespace Vorn::Platform::Http
