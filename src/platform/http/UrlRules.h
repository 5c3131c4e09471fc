#pragma once

#include "platform/Result.h"
#include "platform/http/HttpRequest.h"

#include <string>
#include <string_view>

namespace Vorn::Platform::Http {

// The URL checks the HTTP client makes before it sends anything. CheckUrl lives beside the client
// of each platform (CurlUrlRules.cpp, web/WebUrlRules.cpp): it parses with that platform's parser.
class UrlRules {
public:
    // Ok for an absolute https URL, or an http URL whose host is a loopback address ("localhost",
    // 127.0.0.0/8, ::1). Anything else (other schemes, plain http elsewhere, no host, text that is
    // not a URL) is an error that says why.
    static Status CheckUrl(std::string_view url);

    // Whether host is a loopback name or address (IPv6 with or without brackets).
    static bool IsLoopbackHost(std::string_view host);

    // Whether a header name or value can go on the wire as it is: printable ASCII (blanks and tabs
    // allowed in values), no line breaks or other control characters.
    static bool IsValidHeaderName(std::string_view name);
    static bool IsValidHeaderValue(std::string_view value);
    // The request's headers over its shared ones, every name and value checked before anything
    // is built from them (a line break in a value would let it write headers of its own); an
    // error when one cannot go on the wire.
    static Result<HeaderMap> CheckedHeaders(const HttpRequest& request);

private:
    // CheckUrl parses with the platform's own URL parser (libcurl's, the browser's), then this.
    static Status CheckParts(std::string_view scheme, std::string_view host);
    static std::string Lower(std::string_view text);
};

}  // namespace Vorn::Platform::Http
