#pragma once

#include "platform/engine/scene/Component.h"
#include "tables/ComboCategories.h"
#include "tables/ComboValues.h"
#include "tables/GameResources.h"
#include "vocabulary/TargetCombo.h"

#include <cstdint>

namespace Vorn::Controller {
class PaylineRewardController;
class PaylineTargetController;
}
namespace Vorn::Platform::Signals {
class SignalHub;
}

namespace Vorn::View::SlotMachine {

// What the combination flows may ask of the rules: queue the next spin's combination or reward,
// and, once a combination's feedback has played, run its effects (ExecuteAction on the scene's hub).
class PaylineCombinationEventHandler final : public Platform::Engine::Component {
public:
    void Init(Platform::Signals::SignalHub& signalBus, Controller::PaylineTargetController& paylineTargetController,
              Controller::PaylineRewardController& paylineRewardController);

    void QueueCombination(Tables::ComboCategories category, Tables::ComboValues amount, bool isEvent);
    // The next spin lands on this combination.
    void QueueCombination(const Controller::TargetCombo& combo);
    // The next reward is this payout, whatever the combination.
    void QueueReward(Model::GameResources resource, int32_t amount);
    // Pays the combination's reward and runs its action.
    void ContinueCombinationActions(const Controller::TargetCombo& combo);
    // As above for a three-of-a-kind of the category, not an event.
    void ContinueCombinationActions(Tables::ComboCategories category);

private:
    Platform::Signals::SignalHub* _signalBus = nullptr;
    Controller::PaylineTargetController* _paylineTargetController = nullptr;
    Controller::PaylineRewardController* _paylineRewardController = nullptr;
};

}  // namespace Vorn::View::SlotMachine
