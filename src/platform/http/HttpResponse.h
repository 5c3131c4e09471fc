#pragma once

#include <string>

namespace Vorn::Platform::Http {

// A complete answer of the server: its status and body. Headers are not kept.
struct HttpResponse {
    long status = 0;
    std::string body;

    bool IsSuccess() const { return status >= 200 && status < 300; }
};

}  // namespace Vorn::Platform::Http
