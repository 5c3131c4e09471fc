#pragma once

#include "model/ResourcePayout.h"
#include "tables/GameResources.h"
#include "vocabulary/TargetCombo.h"

#include <cstdint>
#include <optional>

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Model {
class IBets;
class ITerritoryLevel;
}

namespace Vorn::Controller {

class IResourceHandler;

namespace Balancing {
class ICoinRewardCalc;
}

// Pays the reward of an executed combination, multiplied by the bet in force at that moment:
// coins for coin and bag combinations by the coin formulas, for three-of-a-kinds a shield per bet
// step or ten energy per bet step; nothing for the rest. A queued payout replaces the next reward.
class PaylineRewardController {
public:
    PaylineRewardController(Platform::Signals::SignalHub& signalBus, IResourceHandler& resourceHandler,
                            const Model::ITerritoryLevel& territoryLevel, const Balancing::ICoinRewardCalc& coinRewardCalc,
                            const Model::IBets& bets);

    // Pays through the resource handler (a combination that pays nothing is a None payout, which
    // the handler logs), remembers the payout and fires PlayerRewarded.
    void RewardPlayer(const TargetCombo& combo);

    // Replaces the reward of the next RewardPlayer, whatever its combination; used once.
    void SetQueuedPayout(Model::GameResources resource, int32_t amount);
    void SetQueuedPayout(const Model::ResourcePayout& payout);

    const Model::ResourcePayout& LastResourcePayout() const { return _lastResourcePayout; }

    // What a combination pays now, without paying it.
    Model::ResourcePayout CalculatePayout(const TargetCombo& combo) const;

private:
    Platform::Signals::SignalHub& _signalBus;
    IResourceHandler& _resourceHandler;
    const Model::ITerritoryLevel& _territoryLevel;
    const Balancing::ICoinRewardCalc& _coinRewardCalc;
    const Model::IBets& _bets;
    std::optional<Model::ResourcePayout> _queuedPayout;
    Model::ResourcePayout _lastResourcePayout;
};

}  // namespace Vorn::Controller
