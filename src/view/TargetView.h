#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/signals/Connection.h"

namespace Vorn::Platform::Engine {
class Image;
class Text;
}
namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Model {
class ITargetData;
}
namespace Vorn::Controller::Balancing {
class IRaidPayoutCalculator;
}

namespace Vorn::View {

// The Game scene's panel of the current target: its name, its picture and what a raid on it can
// take at most. Redrawn on every TargetChanged while the view is enabled (the component's own
// switch; a panel whose object is hidden is kept up to date).
class TargetView final : public Platform::Engine::Component {
public:
    // Editor fields: set by the scene content after AddComponent.
    Platform::Engine::Text* Name = nullptr;
    Platform::Engine::Text* Money = nullptr;
    Platform::Engine::Image* ProfilePicture = nullptr;

    void Init(Platform::Signals::SignalHub& signalBus, Model::ITargetData& target,
              Controller::Balancing::IRaidPayoutCalculator& raidPayouts);

    void Refresh();

private:
    Model::ITargetData* _target = nullptr;
    Controller::Balancing::IRaidPayoutCalculator* _raidPayouts = nullptr;
    Platform::Signals::Connection _onTargetChanged;
};

}  // namespace Vorn::View
