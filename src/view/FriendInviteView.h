#pragma once

#include "platform/LifeGuard.h"
#include "platform/engine/scene/Component.h"

#include <cstdint>

namespace Vorn::Platform::FlowGraph {
class SignalDefinition;
}
namespace Vorn::Model {
class IInviteStreak;
}
namespace Vorn::Controller {
class ITime;
class InviteStreakController;
}  // namespace Vorn::Controller
namespace Vorn::Controller::Facebook {
class IFacebook;
}

namespace Vorn::View {

// What the invite screen's flow reads and changes: the invite streak, its reward and time-out, and
// the invite dialog itself.
class FriendInviteView final : public Platform::Engine::Component {
public:
    // Editor field: raised globally with (bool success, int32_t newly invited) when an invite ends.
    const Platform::FlowGraph::SignalDefinition* InviteDoneSignal = nullptr;

    void Init(Controller::Facebook::IFacebook& facebook, Controller::ITime& time, Model::IInviteStreak& streak,
              Controller::InviteStreakController& streakController);

    int32_t CurrentReward() const;
    void SetCurrentReward(int32_t reward);
    int32_t Streak() const;
    // Refused (logged): the streak only grows through BumpStreak.
    void SetStreak(int32_t streak);
    // Seconds from now until the streak's time-out; negative once it has passed.
    double ResetTimeout() const;

    void BumpStreak();
    void StartTimeout(double minutes);
    // Opens the invite dialog; InviteDoneSignal tells how it ended.
    void Invite();

private:
    Controller::Facebook::IFacebook* _facebook = nullptr;
    Controller::ITime* _time = nullptr;
    Model::IInviteStreak* _streak = nullptr;
    Controller::InviteStreakController* _streakController = nullptr;
    Platform::LifeGuard _life;
};

}  // namespace Vorn::View
