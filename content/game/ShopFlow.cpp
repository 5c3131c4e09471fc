/*
 * Reacts to the shop's clicks and signals. The constructor checks the parts, and Awake subscribes
 * to the three buttons and to the PurchaseFinished, AdReady and AdFinished signals. Clicks open or
 * close the panel or start an ad; the outcome comes back as a signal, which writes the result
 * line, pays the ad reward or sets whether the ad button can be pressed.
 */
#include "game/ShopFlow.h"

#include "controller/IResourceHandler.h"
#include "model/ResourcePayout.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/flowgraph/RequiredParts.h"
#include "platform/flowgraph/SignalEvent.h"
#include "utility/StringUtility.h"
#include "view/AdView.h"
#include "view/flow_graph/signals/AdFinished.h"
#include "view/flow_graph/signals/AdReady.h"
#include "view/flow_graph/signals/PurchaseFinished.h"

namespace Vorn::Content {

ShopFlow::ShopFlow(Platform::FlowGraph::FlowSignalHub& hub, const Parts& parts) : Flow(hub), _parts(parts) {
    Platform::FlowGraph::RequiredParts("ShopFlow")
        .Need("shopButton", _parts.shopButton)
        .Need("panel", _parts.panel)
        .Need("closeButton", _parts.closeButton)
        .Need("result", _parts.result)
        .Need("adButton", _parts.adButton)
        .Need("ad", _parts.ad)
        .Need("resources", _parts.resources)
        .Check();
}

void ShopFlow::Awake() {
    // The click subscriptions are kept in _clicks for as long as the flow lives.
    _clicks.push_back(_parts.shopButton->Clicked().Subscribe([this] {
        // Clears the line so that an earlier purchase's result does not show when the panel is
        // opened again.
        _parts.result->SetText("");
        _parts.panel->SetActive(true);
    }));
    _clicks.push_back(_parts.closeButton->Clicked().Subscribe([this] { _parts.panel->SetActive(false); }));
    _clicks.push_back(_parts.adButton->Clicked().Subscribe([this] {
        if (_parts.ad->AdAvailable()) {
            // Switched off at once so that a second tap cannot start another ad; an AdReady or
            // AdFinished signal sets it again.
            _parts.adButton->SetInteractable(false);
            _parts.ad->ShowAd(Model::GameResources::Energy);
        }
    }));
    OnGlobal(View::FlowSignals::PurchaseFinished::Name, [this](const Platform::FlowGraph::SignalEvent& event) {
        const auto* finished = event.Payload<View::FlowSignals::PurchaseFinished>();
        if (!finished) return;
        const Model::ResourcePayout& payout = finished->payout;
        _parts.result->SetText(finished->success
                                   ? "+" + Utility::Strings::StringUtility::ConvertToUnitsFormat(payout.Payout) + " " +
                                         std::string(Json::EnumName(payout.Resource))
                                   : "<color=#FF8080FF>Purchase not completed</color>");
    });
    OnGlobal(View::FlowSignals::AdReady::Name, [this](const Platform::FlowGraph::SignalEvent& event) {
        if (const auto* ready = event.Payload<View::FlowSignals::AdReady>()) ShowAdButton(ready->available);
    });
    OnGlobal(View::FlowSignals::AdFinished::Name, [this](const Platform::FlowGraph::SignalEvent& event) {
        const auto* finished = event.Payload<View::FlowSignals::AdFinished>();
        // Only a successful ad pays, 10 for the first and 5 otherwise, but the button is refreshed
        // either way.
        if (finished && finished->success)
            _parts.resources->GainResource(finished->resource, finished->firstAd ? FirstAdEnergy : AdEnergy);
        ShowAdButton(_parts.ad->AdAvailable());
    });
    // Sets the button's first state without waiting for an AdReady signal.
    ShowAdButton(_parts.ad->AdAvailable());
}

void ShopFlow::ShowAdButton(bool available) { _parts.adButton->SetInteractable(available); }

}  // namespace Vorn::Content
