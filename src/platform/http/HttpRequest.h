#pragma once

#include "platform/http/HttpMethod.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Vorn::Platform::Http {

using HeaderMap = std::map<std::string, std::string>;

// One request. The body, when there is one, goes out as "application/json".
//
// Headers are read when the request is sent: `sharedHeaders` (a map owned by the caller, such as
// a session header kept by a backend client) first, then `headers`. Names and values must be
// printable text without line breaks; a request with any other header is refused.
struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HeaderMap headers;
    std::shared_ptr<const HeaderMap> sharedHeaders;
    std::optional<std::string> body;
    // A shorter limit for this request alone (connect and whole request, in ms); none: the
    // client's settings. A longer one than the settings' is cut to them.
    std::optional<long> timeoutMs = std::nullopt;
};

}  // namespace Vorn::Platform::Http
