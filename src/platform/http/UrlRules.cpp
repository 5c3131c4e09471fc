/*
 * Decides whether a URL or header may be used for a request. CheckUrl lets libcurl's parser split
 * the URL, then judges the lower-cased scheme and, for plain http, passes the host to
 * IsLoopbackHost. Host names are compared as text and never looked up.
 */
#include "platform/http/UrlRules.h"

#include <curl/curl.h>

#include <arpa/inet.h>

#include <algorithm>
#include <memory>

namespace Vorn::Platform::Http {

namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
// Owns a string handed out by curl_url_get, which must be released with curl_free.
struct CurlText {
    char* text = nullptr;
    ~CurlText() { curl_free(text); }
};

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

bool UrlRules::IsLoopbackHost(std::string_view host) {
    std::string name = Lower(host);
    // An IPv6 host in a URL is bracketed, but inet_pton wants it bare: "[::1]" becomes "::1".
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
    if (name == "localhost") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, name.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, name.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

Status UrlRules::CheckUrl(std::string_view url) {
    std::unique_ptr<CURLU, UrlDeleter> handle(curl_url());
    if (!handle) return Status::Failure("out of memory");
    std::string text(url);
    // No flag asks for a guessed scheme, so "localhost/path" is refused.
    if (curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return Status::Failure("malformed URL");
    CurlText scheme, host;
    if (curl_url_get(handle.get(), CURLUPART_SCHEME, &scheme.text, 0) != CURLUE_OK)
        return Status::Failure("URL without scheme");
    if (curl_url_get(handle.get(), CURLUPART_HOST, &host.text, 0) != CURLUE_OK || !host.text || !*host.text)
        return Status::Failure("URL without host");
    std::string s = Lower(scheme.text);
    if (s == "https") return {};
    if (s == "http") {
        if (IsLoopbackHost(host.text)) return {};
        return Status::Failure("plain http is allowed to loopback addresses only");
    }
    return Status::Failure("unsupported URL scheme");
}

bool UrlRules::IsValidHeaderName(std::string_view name) {
    if (name.empty()) return false;
    // A colon would end the name early.
    return std::all_of(name.begin(), name.end(), [](unsigned char c) { return c > 0x20 && c < 0x7f && c != ':'; });
}

bool UrlRules::IsValidHeaderValue(std::string_view value) {
    // An empty value passes; bytes from 0x7f up do not, so UTF-8 text beyond ASCII is refused.
    return std::all_of(value.begin(), value.end(), [](unsigned char c) { return (c >= 0x20 && c < 0x7f) || c == '\t'; });
}

}  // namespace Vorn::Platform::Http
