/*
 * Both header lookups scan the list linearly through one shared name comparison.
 */
#include "server/http/HttpRequest.h"

#include <strings.h>

namespace Vorn::Server {

namespace {

bool SameName(std::string_view a, std::string_view b) {
    // Equal sizes bound the read in both views and keep "Host" from matching "Hosts".
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

bool HttpRequest::HasHeader(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (SameName(key, name)) return true;
    }
    return false;
}

std::string HttpRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (SameName(key, name)) return value;
    }
    // A present but empty header gives the same result; HasHeader distinguishes them.
    return {};
}

}  // namespace Vorn::Server
