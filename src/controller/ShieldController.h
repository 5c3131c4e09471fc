#pragma once

#include "platform/signals/Connection.h"

#include <cstdint>

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Model {
class IShields;
class ITerritoryLevel;
}
namespace Vorn::Tables {
class IShieldBracket;
}

namespace Vorn::Controller {

class SpinController;
class IRandom;

// The only writer of the player's shields. Shields beyond the level's maximum turn into energy.
class ShieldController {
public:
    ShieldController(Platform::Signals::SignalHub& signalBus, Model::IShields& shields,
                     const Tables::IShieldBracket& brackets, SpinController& spins,
                     const Model::ITerritoryLevel& territoryLevel, IRandom& random);

    void SetShields(int32_t amount);
    void Gain(int32_t amount = 1);
    void LooseShield(int32_t amount = 1);
    void SetQueuedShieldedAttack(bool isQueued);
    void ClearQueuedShieldedAttack();

    // Sets the maximum from the level's bracket; the amount is left as it is.
    void UpdatMaxShields();

private:
    Platform::Signals::SignalHub& _signalBus;
    Model::IShields& _shields;
    const Tables::IShieldBracket& _brackets;
    SpinController& _spins;
    const Model::ITerritoryLevel& _territoryLevel;
    IRandom& _random;
    Platform::Signals::Connection _territoryInitialization;
};

}  // namespace Vorn::Controller
