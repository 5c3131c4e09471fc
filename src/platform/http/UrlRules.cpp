/*
 * Judges URL parts and headers without parsing a URL itself. CheckParts compares the lowered
 * scheme and asks IsLoopbackHost only for http, while CheckedHeaders merges both header maps and
 * then runs the two validators over the result.
 */
#include "platform/http/UrlRules.h"

#include <arpa/inet.h>

#include <algorithm>
#include <memory>

namespace Vorn::Platform::Http {

std::string UrlRules::Lower(std::string_view text) {
    std::string lower(text);
    // tolower is undefined for negative values other than EOF, so each byte goes in as unsigned
    // char.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

Status UrlRules::CheckParts(std::string_view scheme, std::string_view host) {
    if (host.empty()) return Status::Failure("URL without host");
    const std::string s = Lower(scheme);
    if (s == "https") return {};
    if (s == "http") {
        if (IsLoopbackHost(host)) return {};
        return Status::Failure("plain http is allowed to loopback addresses only");
    }
    return Status::Failure("unsupported URL scheme");
}

bool UrlRules::IsLoopbackHost(std::string_view host) {
    std::string name = Lower(host);
    // inet_pton takes an IPv6 address without brackets, so "[::1]" becomes "::1".
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
    if (name == "localhost") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, name.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, name.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

bool UrlRules::IsValidHeaderName(std::string_view name) {
    if (name.empty()) return false;
    // A colon is refused because it ends the name on the wire.
    return std::all_of(name.begin(), name.end(), [](unsigned char c) { return c > 0x20 && c < 0x7f && c != ':'; });
}

bool UrlRules::IsValidHeaderValue(std::string_view value) {
    return std::all_of(value.begin(), value.end(), [](unsigned char c) { return (c >= 0x20 && c < 0x7f) || c == '\t'; });
}

Result<HeaderMap> UrlRules::CheckedHeaders(const HttpRequest& request) {
    HeaderMap headers;
    if (request.sharedHeaders) headers = *request.sharedHeaders;
    // The request's own value replaces a shared one of exactly the same name, and only the
    // survivor is checked below.
    for (const auto& [name, value] : request.headers) headers[name] = value;
    for (const auto& [name, value] : headers) {
        if (!IsValidHeaderName(name) || !IsValidHeaderValue(value))
            return Result<HeaderMap>::Failure("refused a header that is not printable text");
    }
    return headers;
}

}  // namespace Vorn::Platform::Http
