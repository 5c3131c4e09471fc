#pragma once

#include "platform/di/Roles.h"
#include "platform/signals/Connection.h"

#include <cstdint>

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Model {
class IInviteStreak;
class ITerritoryLevel;
}  // namespace Vorn::Model
namespace Vorn::Tables {
class IInviteRewardStreak;
}

namespace Vorn::Controller {

// Counts successful invites; the count starts again when the territory level moves into another
// bracket of InviteRewardStreak.
class InviteStreakController final : public Platform::DI::IInitializable {
public:
    InviteStreakController(Platform::Signals::SignalHub& signalBus, Model::IInviteStreak& streak,
                           Model::ITerritoryLevel& level, const Tables::IInviteRewardStreak& brackets);

    void Initialize() override;
    int32_t CurrentStreak() const;
    void BumpStreak();

private:
    void OnDataChanged();

    Platform::Signals::SignalHub& _signalBus;
    Model::IInviteStreak& _streak;
    Model::ITerritoryLevel& _level;
    const Tables::IInviteRewardStreak& _brackets;
    int32_t _lastLevel = 0;
    Platform::Signals::Connection _onDataChanged;
};

}  // namespace Vorn::Controller
