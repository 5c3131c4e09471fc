/*
 * Declares the single entry point through which callers change a resource by its kind without
 * knowing the controller behind it. The handler holds only references, so the controllers passed
 * to the constructor must outlive it.
 */
#pragma once

#include "controller/IResourceHandler.h"

namespace Vorn::Platform::Signals {
class SignalHub;
}

namespace Vorn::Controller {

class ICoinController;
class SpinController;
class ShieldController;
class RevengeController;

// Routes every payout to the controller of its resource; a payout of None is logged and ignored.
class ResourceHandler final : public IResourceHandler {
public:
    ResourceHandler(Platform::Signals::SignalHub& signalBus, ICoinController& coins, SpinController& spins,
                    ShieldController& shields, RevengeController& revenge)
        : _signalBus(signalBus), _coins(coins), _spins(spins), _shields(shields), _revenge(revenge) {}

    void GainResource(Model::GameResources resource, int32_t amount) override;
    // Same effect as the call with the payout's resource and amount passed separately.
    void GainResource(const Model::ResourcePayout& payout) override;
    // Energy goes to the spin controller; the other kinds go to the controller of their own name.
    void LooseResource(Model::GameResources resource, int32_t amount) override;
    void SetResource(Model::GameResources resource, int32_t amount) override;

private:
    Platform::Signals::SignalHub& _signalBus;
    ICoinController& _coins;
    SpinController& _spins;
    ShieldController& _shields;
    RevengeController& _revenge;
};

}  // namespace Vorn::Controller
