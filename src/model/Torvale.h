#pragma once

#include "vocabulary/CachedValue.h"

#include <optional>
#include <string>
#include <vector>

namespace Vorn::Model {

// The player's part in the social post event: whether they joined, and the posts they shared for
// it, oldest first ("torvalePostID", "torvaleHasJoined").
class Torvale {
public:
    Torvale() : _postIds("torvalePostID", std::nullopt), _hasJoined("torvaleHasJoined", false) {}

    const std::optional<std::vector<std::string>>& TorvalePostID() const { return _postIds.Value(); }
    void SetTorvalePostID(std::optional<std::vector<std::string>> ids) { _postIds.SetValue(std::move(ids)); }
    bool HasJoined() const { return _hasJoined.Value(); }
    void SetHasJoined(bool joined) { _hasJoined.SetValue(joined); }

private:
    Controller::CachedValue<std::optional<std::vector<std::string>>> _postIds;
    Controller::CachedValue<bool> _hasJoined;
};

}  // namespace Vorn::Model
