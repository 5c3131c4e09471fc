#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vorn::Server {

// The answer to an HttpRequest. A non-empty body, and any shared one, goes out with `contentType`.
struct HttpResponse {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
    // When set, the body instead of `body`: immutable bytes that many answers share (the served
    // files), so that an answer holds a reference while it goes out rather than a copy.
    std::shared_ptr<const std::string> sharedBody{};

    size_t BodySize() const { return sharedBody ? sharedBody->size() : body.size(); }
};

}  // namespace Vorn::Server
