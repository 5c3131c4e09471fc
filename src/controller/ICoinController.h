#pragma once

#include <cstdint>

namespace Vorn::Controller {

class ICoinController {
public:
    virtual ~ICoinController() = default;
    virtual int64_t Amount() const = 0;
    virtual int64_t LastChangeAmount() const = 0;
    virtual bool CanAfford(int64_t amount) const = 0;
    // Writes the amount and fires CoinAmountChanged, also when it did not change.
    virtual void SetCoins(int64_t amount) = 0;
    // Saturates at the largest 64-bit amount with a warning.
    virtual void Gain(int64_t amount) = 0;
    // False, and nothing changes, when the player cannot afford it.
    virtual bool Pay(int64_t amount) = 0;
};

}  // namespace Vorn::Controller
