#include "game/ShopFlow.h"

#include "controller/IResourceHandler.h"
#include "model/ResourcePayout.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/flowgraph/SignalEvent.h"
#include "utility/StringUtility.h"
#include "view/AdView.h"

namespace Vorn::Content {

void ShopFlow::Awake() {
    if (_parts.shopButton)
        _clicks.push_back(_parts.shopButton->Clicked().Subscribe([this] {
            if (!_parts.panel) return;
            if (_parts.result) _parts.result->SetText("");
            _parts.panel->SetActive(true);
        }));
    if (_parts.closeButton)
        _clicks.push_back(_parts.closeButton->Clicked().Subscribe([this] {
            if (_parts.panel) _parts.panel->SetActive(false);
        }));
    if (_parts.adButton)
        _clicks.push_back(_parts.adButton->Clicked().Subscribe([this] {
            if (_parts.ad && _parts.ad->AdAvailable()) {
                _parts.adButton->SetInteractable(false);
                _parts.ad->ShowAd(Model::GameResources::Energy);
            }
        }));
    OnGlobal("PurchaseFinished", [this](const Platform::FlowGraph::SignalEvent& event) {
        const bool* success = event.Arg<bool>(0);
        const auto* payout = event.Arg<Model::ResourcePayout>(1);
        if (!_parts.result || !success || !payout) return;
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
    if (_parts.adButton) _parts.adButton->SetInteractable(available);
}

}  // namespace Vorn::Content
