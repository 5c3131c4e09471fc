#pragma once

#include <memory>

namespace Vorn::Platform {

// Tells a callback whether the object that started it still exists. An object keeps a LifeGuard
// as a member; its callbacks capture Token() and return early once Alive(token) is false, so an
// answer that arrives after its owner ended reaches nothing.
class LifeGuard {
public:
    using Token = std::shared_ptr<const bool>;

    LifeGuard() = default;
    LifeGuard(const LifeGuard&) = delete;
    LifeGuard& operator=(const LifeGuard&) = delete;
    ~LifeGuard() { *_alive = false; }

    Token Get() const { return _alive; }
    static bool Alive(const Token& token) { return token && *token; }

private:
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Vorn::Platform
