/*
 * Raises _moneyAmountChanged globally when CoinAmountChanged arrives from the hub; the field is
 * read at that moment, and null raises nothing.
 */
#include "view/CoinEventsTracker.h"

#include "platform/signals/SignalHub.h"
#include "signals/CoinAmountChanged.h"
#include "utility/FlowGraphSignalExtensions.h"

namespace Vorn::View {

void CoinEventsTracker::Init(Platform::Signals::SignalHub& signalBus) {
    _onCoins = signalBus.Subscribe<Signals::CoinAmountChanged>(
        [this] { Utility::FlowGraph::FlowGraphSignalExtensions::GlobalInvoke(_moneyAmountChanged); });
}

}  // namespace Vorn::View
