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
class ICharacters;
class ITargetData;
class ITerritoryLevel;
}
namespace Vorn::Model::Api {
class IFriendsData;
}
namespace Vorn::Controller {
class AttackController;
class TargetDataController;
}

namespace Vorn::View::Territory {

// The target of the attack and raid scenes: the flow graph switches the refreshing of the shown
// territory off and on through SetEnabled, and the optional name, picture and shield texts show
// who is being attacked.
class TerritoryTargetView final : public Platform::Engine::Component {
public:
    // Editor fields (optional): set by the scene content after AddComponent.
    Platform::Engine::Text* _nameText = nullptr;
    Platform::Engine::Image* _picture = nullptr;
    Platform::Engine::Text* _shieldsText = nullptr;

    void Init(Platform::Signals::SignalHub& signalBus, Controller::TargetDataController& targetData,
              Controller::AttackController& attack, Model::ICharacters& characters, Model::ITerritoryLevel& level,
              Model::ITargetData& target, Model::Api::IFriendsData& friends);

    // Whether a TargetChanged redraws the shown territory.
    void SetEnabled(bool value);
    void Refresh();

private:
    Controller::TargetDataController* _targetData = nullptr;
    Model::ITargetData* _target = nullptr;
    Platform::Signals::Connection _onTargetChanged;
};

}  // namespace Vorn::View::Territory
