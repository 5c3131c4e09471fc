#pragma once

#include "platform/engine/scene/Component.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Vorn::Controller {
class ICoinController;
class ShieldController;
class SpinController;
}
namespace Vorn::Model {
class IShields;
}

namespace Vorn::View {

// The player's resources as the flows and counters read them, and the few changes the flows may
// make, through the controllers. Also the texts of amounts.
class ResourceView final : public Platform::Engine::Component {
public:
    void Init(Controller::ICoinController& coins, Controller::SpinController& spins,
              Controller::ShieldController& shieldController, const Model::IShields& shields);

    int64_t CoinAmount() const;
    int64_t CoinLastWinAmount() const;
    int32_t EnergyAmount() const;
    void AddCoins(int64_t amount);
    void AddEnergy(int32_t amount);
    void SetQueuedShieldedAttack(bool isQueued);
    // Set only while an outcome is queued.
    std::optional<bool> QueuedShieldedAttack() const;
    // True exactly when no outcome is queued.
    bool HasNextAttackQueuedShield() const;

    // Above 98 with thousands separators ("1,234,567"), else the plain number ("98", "-5").
    static std::string NumberFormat(int64_t num);
    // "$" and NumberFormat: "$1,250".
    static std::string CoinFormat(int64_t coins);

private:
    Controller::ICoinController* _coins = nullptr;
    Controller::SpinController* _spins = nullptr;
    Controller::ShieldController* _shieldController = nullptr;
    const Model::IShields* _shields = nullptr;
};

}  // namespace Vorn::View
