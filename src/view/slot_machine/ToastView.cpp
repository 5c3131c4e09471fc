/*
 * Bridges three toast signals of the signal hub to global flow-graph signals. Init makes the
 * subscriptions and keeps their connections in the members; from then on each handler runs on its
 * own, and nothing is queued or remembered between toasts.
 */
#include "view/slot_machine/ToastView.h"

#include "model/IBets.h"
#include "platform/signals/SignalHub.h"
#include "signals/AttackToast.h"
#include "signals/ToastEvent.h"
#include "signals/ViewTerritoryToast.h"
#include "utility/FlowGraphSignalExtensions.h"
#include "view/flow_graph/signals/AttackToast.h"
#include "view/flow_graph/signals/MaxBetModificatorToast.h"
#include "view/flow_graph/signals/ViewTerritoryToast.h"

namespace Vorn::View::SlotMachine {

using Utility::FlowGraph::FlowGraphSignalExtensions;

void ToastView::Init(Platform::Signals::SignalHub& signalBus, const Model::IBets& bets) {
    _bets = &bets;
    _onToast = signalBus.Subscribe<Signals::ToastEvent>([this](const Signals::ToastEvent& toast) {
        // The kind of toast picks the flow signal; a kind without a case here raises nothing.
        switch (toast.Toast) {
            case Model::Toasts::EnergyDrained:
                FlowGraphSignalExtensions::GlobalInvoke(_energyDrainedToast);
                break;
            case Model::Toasts::MaxBetModificatorChanged:
                // The maximum is read from the bets model when the toast arrives, not when Init
                // ran, so the flow gets the value in force at that moment.
                FlowGraphSignalExtensions::GlobalInvoke(_maxBetModificatorToast,
                                                        {FlowSignals::MaxBetModificatorToast{_bets->MaxModificator()}});
                break;
        }
    });
    _onAttackToast = signalBus.Subscribe<Signals::AttackToast>([this](const Signals::AttackToast& toast) {
        FlowGraphSignalExtensions::GlobalInvoke(
            _attackToast, {FlowSignals::AttackToast{toast.Mode, toast.Name, toast.Coins, toast.Picture}});
    });
    _onViewTerritoryToast =
        signalBus.Subscribe<Signals::ViewTerritoryToast>([this](const Signals::ViewTerritoryToast& toast) {
            FlowGraphSignalExtensions::GlobalInvoke(_viewTerritoryToast, {FlowSignals::ViewTerritoryToast{toast.Name}});
        });
}

}  // namespace Vorn::View::SlotMachine
