#pragma once

#include <chrono>
#include <cstdint>

namespace Vorn::Model {

class IEnergy {
public:
    virtual ~IEnergy() = default;

    virtual int32_t CurrentEnergy() const = 0;
    virtual void SetCurrentEnergy(int32_t energy) = 0;
    // Start of the running regeneration interval, seconds since 1970.
    virtual double LastPassiveRegen() const = 0;
    virtual void SetLastPassiveRegen(double time) = 0;

    // Set from the energy parameters when the model is made; not stored.
    virtual int32_t DefaultEnergyMaxAmount() const = 0;
    virtual void SetDefaultEnergyMaxAmount(int32_t amount) = 0;
    virtual std::chrono::milliseconds EnergyRegenerationInterval() const = 0;
    virtual void SetEnergyRegenerationInterval(std::chrono::milliseconds interval) = 0;
    virtual int32_t EnergyPerRegeneration() const = 0;
    virtual void SetEnergyPerRegeneration(int32_t amount) = 0;

    // min(CurrentEnergy, DefaultEnergyMaxAmount)
    virtual int32_t NormalEnergy() const = 0;
    // max(0, CurrentEnergy − DefaultEnergyMaxAmount)
    virtual int32_t BonusEnergy() const = 0;
};

}  // namespace Vorn::Model
