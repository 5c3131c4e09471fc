#pragma once

#include "model/IEnergy.h"
#include "vocabulary/CachedValue.h"

namespace Vorn::Controller {
class ITime;
}

namespace Vorn::Model {

// The player's energy ("energy", 8 for a new player) and the start of the regeneration interval
// ("energyLastPassiveRegen"; for a new player the time the model is made, in whole seconds, so
// that nothing is owed at the first start).
class Energy final : public IEnergy {
public:
    static constexpr int32_t DefaultEnergy = 8;

    explicit Energy(const Controller::ITime& time);

    int32_t CurrentEnergy() const override { return _currentEnergy.Value(); }
    void SetCurrentEnergy(int32_t energy) override { _currentEnergy.SetValue(energy); }
    double LastPassiveRegen() const override { return _lastPassiveRegen.Value(); }
    void SetLastPassiveRegen(double time) override { _lastPassiveRegen.SetValue(time); }

    int32_t DefaultEnergyMaxAmount() const override { return _defaultEnergyMaxAmount; }
    void SetDefaultEnergyMaxAmount(int32_t amount) override { _defaultEnergyMaxAmount = amount; }
    std::chrono::milliseconds EnergyRegenerationInterval() const override { return _regenerationInterval; }
    void SetEnergyRegenerationInterval(std::chrono::milliseconds interval) override { _regenerationInterval = interval; }
    int32_t EnergyPerRegeneration() const override { return _energyPerRegeneration; }
    void SetEnergyPerRegeneration(int32_t amount) override { _energyPerRegeneration = amount; }

    int32_t NormalEnergy() const override;
    int32_t BonusEnergy() const override;

private:
    Controller::CachedValue<int32_t> _currentEnergy;
    Controller::CachedValue<double> _lastPassiveRegen;
    int32_t _defaultEnergyMaxAmount = 0;
    std::chrono::milliseconds _regenerationInterval{0};
    int32_t _energyPerRegeneration = 0;
};

}  // namespace Vorn::Model
