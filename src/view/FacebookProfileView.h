#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/signals/Connection.h"
#include "vocabulary/Picture.h"

#include <string>

namespace Vorn::Platform::FlowGraph {
class SignalDefinition;
}
namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Controller::Facebook {
class IFacebook;
}

namespace Vorn::View {

// The player's own Facebook name and picture, for the profile panel's flow.
class FacebookProfileView final : public Platform::Engine::Component {
public:
    // Editor field: raised globally, no arguments, whenever the profile picture has arrived.
    const Platform::FlowGraph::SignalDefinition* _facebookProfileDataSetSignal = nullptr;

    void Init(Platform::Signals::SignalHub& signalBus, Controller::Facebook::IFacebook& facebook);

    // The first name of the player's profile; empty before the profile arrived.
    std::string UserName() const;
    // None before the profile arrived.
    Model::Picture Profile() const;

private:
    Controller::Facebook::IFacebook* _facebook = nullptr;
    Platform::Signals::Connection _onProfileSet;
};

}  // namespace Vorn::View
