#pragma once

#include "platform/engine/scene/Component.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace Vorn::Controller {
class ITime;
namespace Balancing {
class IAttackPayoutCalculator;
}
}  // namespace Vorn::Controller
namespace Vorn::Model {
class Frenzy2;
}

namespace Vorn::View::SlotMachine {

// The timed frenzy event's state for its flows: they read and write it, start its clock and ask
// what an attack would pay.
class FrenzyView2 final : public Platform::Engine::Component {
public:
    void Init(Model::Frenzy2& frenzy, const Controller::ITime& time,
              const Controller::Balancing::IAttackPayoutCalculator& attackPayoutCalculator);

    int32_t RewardNumber() const;
    void SetRewardNumber(int32_t number);
    const std::string& FrenzyType() const;
    void SetFrenzyType(std::string type);
    int32_t Collected() const;
    void SetCollected(int32_t collected);
    bool HasStarted() const;
    void SetHasStarted(bool started);

    // Until the event's end (negative once it is over), to the millisecond.
    std::chrono::milliseconds Timeout() const;
    void StartTimeout(float minutes);
    int64_t GetAttackShieldedPayout(bool isShielded) const;

private:
    Model::Frenzy2* _frenzy = nullptr;
    const Controller::ITime* _time = nullptr;
    const Controller::Balancing::IAttackPayoutCalculator* _attackPayoutCalculator = nullptr;
};

}  // namespace Vorn::View::SlotMachine
