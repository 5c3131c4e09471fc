#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/signals/Connection.h"

#include <vector>

namespace Vorn::Model {
class IShields;
}
namespace Vorn::Platform::Engine {
class GameObject;
}
namespace Vorn::Platform::Signals {
class SignalHub;
}

namespace Vorn::View {

// The shields the player holds, one display object per shield: a set of three for levels with
// at most three shields, a set of four above.
class ShieldsPanelView final : public Platform::Engine::Component {
public:
    // Editor fields.
    std::vector<Platform::Engine::GameObject*> _threeShieldsObjects;
    std::vector<Platform::Engine::GameObject*> _fourShieldsObjects;

    // Also shows the current state at once.
    void Init(Platform::Signals::SignalHub& signalBus, const Model::IShields& shields);

    // Objects 1 … Max of the set in use shown while held, hidden while not; the rest left alone.
    void UpdateShieldAmount();
    const std::vector<Platform::Engine::GameObject*>& ShieldObjects() const { return *_shieldObjects; }

private:
    void OnMaxShieldsAmountChanged();

    const Model::IShields* _shields = nullptr;
    const std::vector<Platform::Engine::GameObject*>* _shieldObjects = &_threeShieldsObjects;
    Platform::Signals::Connection _onMax;
    Platform::Signals::Connection _onAmount;
};

}  // namespace Vorn::View
