#pragma once

#include "platform/signals/Connection.h"
#include "signals/FrenzyAmountChanged.h"
#include "tables/ComboCategories.h"
#include "view/slot_machine/SliderView.h"

namespace Vorn::Controller {
class FrenzyController;
}
namespace Vorn::Model {
class Frenzy;
class SceneTransitionStatus;
}
namespace Vorn::Platform::FlowGraph {
class SignalDefinition;
}
namespace Vorn::Platform::Signals {
class SignalHub;
}

namespace Vorn::View::SlotMachine {

// The frenzy bar: event three-of-a-kinds of the tracked category out of the threshold, "FRENZY!"
// once the threshold is reached; triggers the frenzy when the rules ask it to look, and when the
// player comes back to the slot machine from another scene with the threshold reached.
class FrenzyView final : public SliderView<Signals::FrenzyAmountChanged> {
public:
    // Editor fields.
    Tables::ComboCategories _trackedFrenzyCategory = Tables::ComboCategories::Attack;
    const Platform::FlowGraph::SignalDefinition* _triggerFrenzySignal = nullptr;  // no arguments

    // Sets the tracked category in the frenzy model.
    void Init(Platform::Signals::SignalHub& signalBus, Model::Frenzy& frenzy,
              Controller::FrenzyController& frenzyController, const Model::SceneTransitionStatus& transitionStatus);

    void TriggerFrenzy();

protected:
    void OnEnable() override;
    void UpdateAmount() override;

private:
    void CheckFrenzy();

    Model::Frenzy* _frenzy = nullptr;
    Controller::FrenzyController* _frenzyController = nullptr;
    const Model::SceneTransitionStatus* _transitionStatus = nullptr;
    Platform::Signals::Connection _onCheck;
};

}  // namespace Vorn::View::SlotMachine
