#pragma once

#include <string_view>

namespace Vorn::Controller::Facebook {

// Ids that are put into Graph API paths come from answers and from other players; only letters,
// digits and "_" are accepted, so an id can never change which path is asked for.
inline bool IsSafeGraphId(std::string_view id) {
    if (id.empty() || id.size() > 128) return false;
    for (char c : id)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

}  // namespace Vorn::Controller::Facebook
