#pragma once

#include <memory>

namespace Vorn::Platform {

// The one way a callback that may outlive its owner (a promise's continuation, an SDK's answer,
// a timer) learns whether the owner still exists. The owner keeps a LifeGuard member (declared
// last, so it ends first); a callback captures Token() beside `this` and returns at once when
// Alive(token) is false:
//
//     _sdk.Init([this, alive = _life.Get()] {
//         if (LifeGuard::Alive(alive)) OnInitialized();
//     });
//
// The token is weak: it keeps nothing alive, and it reads false from the moment the guard is
// destroyed. Main thread only, like every callback of the client.
class LifeGuard {
public:
    using Token = std::weak_ptr<const void>;

    LifeGuard() = default;
    LifeGuard(const LifeGuard&) = delete;
    LifeGuard& operator=(const LifeGuard&) = delete;

    Token Get() const { return _alive; }
    static bool Alive(const Token& token) { return !token.expired(); }

private:
    std::shared_ptr<const void> _alive = std::make_shared<const bool>(true);
};

}  // namespace Vorn::Platform
