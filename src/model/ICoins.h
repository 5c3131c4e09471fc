#pragma once

#include <cstdint>

namespace Vorn::Model {

class ICoins {
public:
    virtual ~ICoins() = default;
    virtual int64_t Amount() const = 0;
    // Writes LastChangeAmount (new − old) first, then the amount.
    virtual void SetAmount(int64_t amount) = 0;
    virtual int64_t LastChangeAmount() const = 0;
};

}  // namespace Vorn::Model
