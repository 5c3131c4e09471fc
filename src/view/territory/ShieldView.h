#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/signals/Connection.h"

#include <cstdint>

namespace Vorn::Platform::Engine {
class Text;
}
namespace Vorn::Platform::FlowGraph {
class SignalDefinition;
}
namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Model {
class IShields;
}
namespace Vorn::Controller {
class ShieldController;
}

namespace Vorn::View::Territory {

// The player's shields beside the territory: the amount and the level's maximum for the flow
// graphs, which hear of a new maximum through _maxShieldAmountChanged.
class ShieldView final : public Platform::Engine::Component {
public:
    // Editor fields: set by the scene content after AddComponent.
    const Platform::FlowGraph::SignalDefinition* _maxShieldAmountChanged = nullptr;
    // Optional: shows "amount/max", kept up to date with both signals.
    Platform::Engine::Text* _amountText = nullptr;

    void Init(Platform::Signals::SignalHub& signalBus, Model::IShields& shields,
              Controller::ShieldController& shieldController);

    int32_t ShieldAmount() const;
    int32_t MaxShields() const;

private:
    void Show();

    Model::IShields* _shields = nullptr;
    Controller::ShieldController* _shieldController = nullptr;
    Platform::Signals::Connection _onMax;
    Platform::Signals::Connection _onAmount;
};

}  // namespace Vorn::View::Territory
