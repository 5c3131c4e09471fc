#pragma once

#include <cstdint>

namespace Vorn::Model {

// The bet multiplier ("modificator") in use and the highest one the energy allows.
class IBets {
public:
    virtual ~IBets() = default;
    virtual int32_t CurrentModificator() const = 0;
    virtual void SetCurrentModificator(int32_t modificator) = 0;
    virtual int32_t ModificatorBracketIndex() const = 0;
    virtual void SetModificatorBracketIndex(int32_t index) = 0;
    virtual int32_t MaxModificator() const = 0;
    virtual void SetMaxModificator(int32_t modificator) = 0;
    virtual int32_t MaxModificatorBracketIndex() const = 0;
    virtual void SetMaxModificatorBracketIndex(int32_t index) = 0;
};

}  // namespace Vorn::Model
