/*
 * Links the bet rules to the flow graphs in both directions. Hub signals about the bet or its
 * maximum are raised again as global flow-graph signals, while reads and the button press go
 * straight to the model and the controller. No value is cached here.
 */
#include "view/slot_machine/BetView.h"

#include "controller/BetController.h"
#include "model/IBets.h"
#include "platform/signals/SignalHub.h"
#include "signals/BetMaxModificatorChanged.h"
#include "signals/BetModificatorChanged.h"
#include "utility/FlowGraphSignalExtensions.h"

namespace Vorn::View::SlotMachine {

using Utility::FlowGraph::FlowGraphSignalExtensions;

// Has to run before the methods below, which use both pointers unchecked.
void BetView::Init(Platform::Signals::SignalHub& signalBus, Controller::BetController& controller,
                   const Model::IBets& bets) {
    _controller = &controller;
    _bets = &bets;
    _onBet = signalBus.Subscribe<Signals::BetModificatorChanged>(
        [this] { FlowGraphSignalExtensions::GlobalInvoke(_betModificatorChanged); });
    _onMaxBet = signalBus.Subscribe<Signals::BetMaxModificatorChanged>(
        [this] { FlowGraphSignalExtensions::GlobalInvoke(_betMaxModificatorChanged); });
}

int32_t BetView::NextModificator() const { return _controller->NextModificator().second; }
int32_t BetView::CurrentModificator() const { return _bets->CurrentModificator(); }
int32_t BetView::MaxModificator() const { return _bets->MaxModificator(); }
void BetView::SetNextModificator() { _controller->SetNextModificator(); }

}  // namespace Vorn::View::SlotMachine
