#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Vorn::Server {

// The answer to an HttpRequest. A non-empty body goes out with `contentType`.
struct HttpResponse {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
};

}  // namespace Vorn::Server
