#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vorn::Server {

// One HTTP request as the service's routing sees it: the path percent-decoded and without its
// query, header names as the client sent them (looked up without regard to case).
struct HttpRequest {
    std::string method;
    std::string path;
    // What followed the '?' of the target, as sent (not decoded); empty without one.
    std::string query;
    std::string body;
    std::string remoteAddress;
    std::vector<std::pair<std::string, std::string>> headers;

    bool HasHeader(std::string_view name) const;
    // The first value of the header; empty when absent.
    std::string Header(std::string_view name) const;
};

}  // namespace Vorn::Server
