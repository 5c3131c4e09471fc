#pragma once

#include <functional>
#include <string>

namespace Vorn::Controller {

// The current target of attacks and raids: friends in the friends map's order once the tutorial
// is over, generated opponents otherwise.
class ITargetController {
public:
    virtual ~ITargetController() = default;
    // Chooses the next target, then fires TargetChanged.
    virtual void NextTarget() = 0;
    // A friend target is fetched again before the callback runs; for a generated one the callback
    // runs at once. The callback may be empty.
    virtual void RefreshTarget(std::function<void()> callback) = 0;
    virtual void SetFriendTarget(const std::string& id) = 0;
};

}  // namespace Vorn::Controller
