#include "game/ShopFlow.h"

#include "controller/IResourceHandler.h"
#include "model/ResourcePayout.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "platform/flowgraph/FlowParts.h"
#include "platform/flowgraph/SignalEvent.h"
#include "utility/StringUtility.h"
#include "view/AdView.h"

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
    _clicks.push_back(_parts.shopButton->Clicked().Subscribe([this] {
        _parts.result->SetText("");
        _parts.panel->SetActive(true);
    }));
    _clicks.push_back(_parts.closeButton->Clicked().Subscribe([this] {
        _parts.panel->SetActive(false);
    }));
    _clicks.push_back(_parts.adButton->Clicked().Subscribe([this] {
        if (_parts.ad && _parts.ad->AdAvailable()) {
            _parts.adButton->SetInteractable(false);
            _parts.ad->ShowAd(Model::GameResources::Energy);
        }
    }));
    OnGlobal("PurchaseFinished", [this](const Platform::FlowGraph::SignalEvent& event) {
        const bool* success = event.Arg<bool>(0);
        const auto* payout = event.Arg<Model::ResourcePayout>(1);
        if (!success || !payout) return;
        _parts.result->SetText(*success ? "+" + Utility::Strings::StringUtility::ConvertToUnitsFormat(payout->Payout) +
                                              " " + std::string(Json::EnumName(payout->Resource))
                                        : "<color=#FF8080FF>Purchase not completed</color>");
    });
    OnGlobal("AdReady", [this](const Platform::FlowGraph::SignalEvent& event) {
        if (const bool* available = event.Arg<bool>(0)) ShowAdButton(*available);
    });
    OnGlobal("AdFinished", [this](const Platform::FlowGraph::SignalEvent& event) {
        const bool* success = event.Arg<bool>(0);
        const bool* first = event.Arg<bool>(1);
        const auto* resource = event.Arg<Model::GameResources>(2);
        if (success && *success && first && resource && _parts.resources)
            _parts.resources->GainResource(*resource, *first ? FirstAdEnergy : AdEnergy);
        ShowAdButton(_parts.ad && _parts.ad->AdAvailable());
    });
    ShowAdButton(_parts.ad && _parts.ad->AdAvailable());
}

void ShopFlow::ShowAdButton(bool available) {
    _parts.adButton->SetInteractable(available);
}

}  // namespace Vorn::Content
