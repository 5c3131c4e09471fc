/*
 * Implements the coin operations on top of an ICoins model and a signal hub; it keeps no balance
 * itself, so each query reads the model anew.
 */
#pragma once

#include "controller/ICoinController.h"

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Model {
class ICoins;
}

namespace Vorn::Controller {

class CoinController final : public ICoinController {
public:
    CoinController(Platform::Signals::SignalHub& signalBus, Model::ICoins& coins) : _signalBus(signalBus), _coins(coins) {}

    int64_t Amount() const override;
    int64_t LastChangeAmount() const override;
    // The exact balance is enough, and a price of 0 fails only on a negative balance.
    bool CanAfford(int64_t amount) const override { return Amount() >= amount; }
    void SetCoins(int64_t amount) override;
    void Gain(int64_t amount) override;
    bool Pay(int64_t amount) override;

private:
    // Both are borrowed and must outlive the controller.
    Platform::Signals::SignalHub& _signalBus;
    Model::ICoins& _coins;
};

}  // namespace Vorn::Controller
