/*
 * Decides which of the list screens is open and carries out what their buttons ask for. Menu
 * signals and the two tabs go through Show, which closes the other open list screens before
 * opening the wanted one. Buying revenge and taking revenge arrive as signals, and are passed on
 * to the purchasing service and the combination handler.
 */
#include "game/EventScreensFlow.h"

#include "controller/purchasing/IPurchasing.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/flowgraph/RequiredParts.h"
#include "platform/flowgraph/SignalEvent.h"
#include "platform/log/Log.h"
#include "tables/ComboCategories.h"
#include "view/flow_graph/signals/Menu.h"
#include "view/flow_graph/signals/RevengeAmountChanged.h"
#include "view/flow_graph/signals/RevengeExecuteAction.h"
#include "view/slot_machine/PaylineCombinationEventHandler.h"
#include "view/ui/MenuActions.h"
#include "view/ui/MenuScreen.h"
#include "view/ui/RevengeMenuView.h"

namespace Vorn::Content {

using View::UI::MenuActions;
using View::UI::MenuScreen;

// The purchasing service, the package title and the combination handler are left out of the check
// on purpose of their handlers, which test for them and cope without.
EventScreensFlow::EventScreensFlow(Platform::FlowGraph::FlowSignalHub& hub, Signals signals, Parts parts)
    : Flow(hub), _signals(signals), _parts(std::move(parts)) {
    Platform::FlowGraph::RequiredParts("EventScreensFlow")
        .Need("news", _parts.news)
        .Need("revenge", _parts.revenge)
        .Need("stealSpins", _parts.stealSpins)
        .Need("leaderboard", _parts.leaderboard)
        .Need("revengeMenu", _parts.revengeMenu)
        .Need("stealSpinsTab", _parts.stealSpinsTab)
        .Need("revengeTab", _parts.revengeTab)
        .Need("buyRevenge", _parts.buyRevenge)
        .Need("noRevengeLeft", _parts.noRevengeLeft)
        .Check();
}

std::array<MenuScreen*, 4> EventScreensFlow::Screens() const {
    return {_parts.news, _parts.revenge, _parts.stealSpins, _parts.leaderboard};
}

void EventScreensFlow::Show(MenuScreen* screen) {
    for (MenuScreen* other : Screens()) {
        // The wanted screen is left alone here, so asking for one that is already open does not
        // close it first. With null nothing is spared and every open list screen closes.
        if (other != screen && other->IsOpen()) other->Close();
    }
    if (screen) screen->Open();
}

void EventScreensFlow::Awake() {
    for (MenuScreen* screen : Screens()) screen->Close();
    size_t click = 0;
    for (MenuScreen* screen : Screens()) {
        // The screens take slots 0 to 3 in the order of Screens(), the tabs 4 and 5 and the buy
        // button 6, so _clicks needs room for seven. The screen pointer is captured by value
        // because the loop variable is gone by the time of a click.
        _clicks[click++] = screen->CloseButton->Clicked().Subscribe([screen] { screen->Close(); });
    }
    _clicks[click++] = _parts.stealSpinsTab->Clicked().Subscribe([this] { Show(_parts.stealSpins); });
    _clicks[click++] = _parts.revengeTab->Clicked().Subscribe([this] { Show(_parts.revenge); });
    // The click goes to the menu view, not straight to the shop; the purchase starts in the
    // revengeBuy handler below.
    _clicks[click++] = _parts.buyRevenge->Clicked().Subscribe([this] { _parts.revengeMenu->OnRevengeBuyButtonClick(); });

    OnGlobal(*_signals.menu, [this](const Platform::FlowGraph::SignalEvent& event) {
        const auto* menu = event.Payload<View::FlowSignals::Menu>();
        if (!menu) return;
        switch (menu->action) {
            case MenuActions::News: Show(_parts.news); break;
            case MenuActions::Revenge: Show(_parts.revenge); break;
            case MenuActions::Leaderboard: Show(_parts.leaderboard); break;
            default: Show(nullptr); break;  // another screen opens
        }
    });
    // A revenge asks for an attack as a three-of-a-kind's feedback does: the rules switch to the
    // attack scene against the current target.
    OnGlobal(*_signals.executeAction, [this](const Platform::FlowGraph::SignalEvent& event) {
        const auto* revenge = event.Payload<View::FlowSignals::RevengeExecuteAction>();
        // Checked before anything closes, so without a combination handler the screens stay as
        // they are.
        if (!revenge || !_parts.combinations) return;
        Show(nullptr);
        _parts.combinations->ContinueCombinationActions(revenge->category);
    });
    OnGlobal(*_signals.revengeBuy, [this](const Platform::FlowGraph::SignalEvent&) {
        if (!_parts.purchasing || _parts.revengePackage.empty()) {
            Platform::Log::Warning("No revenge package to buy");
            return;
        }
        _parts.purchasing->StartPurchase(_parts.revengePackage);
    });
    OnGlobal(*_signals.revengeAmountChanged, [this](const Platform::FlowGraph::SignalEvent& event) {
        // Follows later changes only; the label's first state is set when the flow is created.
        if (const auto* changed = event.Payload<View::FlowSignals::RevengeAmountChanged>())
            _parts.noRevengeLeft->SetActive(changed->noneLeft);
    });
}

}  // namespace Vorn::Content
