/*
 * Connects the ad controller and the stored ad data with the flows: ShowAd passes a request on,
 * and the hub's ad signals come back as flow signals raised on this object. Init has to run before
 * the other methods, which use its pointers unchecked.
 */
#include "view/AdView.h"

#include "controller/IAds.h"
#include "model/RewardedAdData.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/flowgraph/SignalDefinition.h"
#include "platform/signals/SignalHub.h"
#include "signals/ads/AdFinished.h"
#include "signals/ads/AdReady.h"
#include "view/flow_graph/signals/AdFinished.h"
#include "view/flow_graph/signals/AdReady.h"

namespace Vorn::View {

void AdView::Init(Platform::Signals::SignalHub& signalBus, Controller::IAds& ads, Model::RewardedAdData& adData) {
    _ads = &ads;
    _adData = &adData;
    _adReady = signalBus.Subscribe<Signals::Ads::AdReady>([this] {
        if (!AdReadySignal || !GetGameObject().ActiveInHierarchy()) return;
        // Availability is asked for at the moment of raising, not taken from the hub's signal.
        AdReadySignal->Raise(&GetGameObject(), nullptr, true, {FlowSignals::AdReady{AdAvailable()}});
    });
    _adFinished = signalBus.Subscribe<Signals::Ads::AdFinished>([this](const Signals::Ads::AdFinished& finished) {
        if (!AdFinishSignal || !GetGameObject().ActiveInHierarchy()) return;
        AdFinishSignal->Raise(
            &GetGameObject(), nullptr, true,
            {FlowSignals::AdFinished{finished.Success, finished.IsFirstAd, _adData->LastAdResource()}});
    });
}

void AdView::ShowAd(Model::GameResources resource) {
    // Stored before the ad starts, because the finish handler reads the resource back from
    // _adData.
    _adData->SetLastAdResource(resource);
    _ads->ShowAd();
}

bool AdView::AdAvailable() const { return _ads->AdAvailable(); }

bool AdView::IsFirstAd() const { return _adData->IsFirstAd(); }

}  // namespace Vorn::View
