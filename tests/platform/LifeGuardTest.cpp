#include "platform/LifeGuard.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using Vorn::Platform::LifeGuard;

// An owner whose answers may come after it is gone, as a controller's request continuations do.
class Owner {
public:
    explicit Owner(std::vector<int>& heard) : _heard(heard) {}
    std::function<void(int)> Callback() {
        return [this, alive = _life.Get()](int value) {
            if (LifeGuard::Alive(alive)) _heard.push_back(value);
        };
    }

private:
    std::vector<int>& _heard;
    LifeGuard _life;
};

TEST(LifeGuardTest, ACallbackReachesItsOwnerOnlyWhileTheOwnerLives) {
    std::vector<int> heard;
    auto owner = std::make_unique<Owner>(heard);
    auto early = owner->Callback();
    auto late = owner->Callback();
    early(1);
    owner.reset();
    late(2);  // would touch a destroyed owner without the guard
    early(3);
    EXPECT_EQ(heard, std::vector<int>{1});
    EXPECT_FALSE(LifeGuard::Alive(LifeGuard::Token{})) << "a token from no guard is never alive";
}

}  // namespace
