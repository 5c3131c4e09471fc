#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/signals/Connection.h"
#include "tables/GameResources.h"

namespace Vorn::Platform::FlowGraph {
class SignalDefinition;
}
namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Controller {
class IAds;
}
namespace Vorn::Model {
class RewardedAdData;
}

namespace Vorn::View {

// The ad buttons' side: shows an ad for a resource, and tells its flows when an ad is ready
// (`AdReadySignal`: available) and how one ended (`AdFinishSignal`: success, first ad of the day,
// the resource asked for). Raises nothing while its object is inactive.
class AdView final : public Platform::Engine::Component {
public:
    void Init(Platform::Signals::SignalHub& signalBus, Controller::IAds& ads, Model::RewardedAdData& adData);

    void ShowAd(Model::GameResources resource);
    bool AdAvailable() const;
    bool IsFirstAd() const;

    // Editor fields; none: nothing raised.
    const Platform::FlowGraph::SignalDefinition* AdReadySignal = nullptr;
    const Platform::FlowGraph::SignalDefinition* AdFinishSignal = nullptr;

private:
    Controller::IAds* _ads = nullptr;
    Model::RewardedAdData* _adData = nullptr;
    Platform::Signals::Connection _adReady;
    Platform::Signals::Connection _adFinished;
};

}  // namespace Vorn::View
