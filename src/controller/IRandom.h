#pragma once

#include <cstdint>

namespace Vorn::Controller {

// The rules' pseudo-random generator.
class IRandom {
public:
    virtual ~IRandom() = default;
    // A non-negative 32-bit integer.
    virtual int32_t NextInt() = 0;
    // Uniform in min … max − 1.
    virtual int32_t NextInt(int32_t min, int32_t max) = 0;
    // Uniform in [0, 1).
    virtual double NextDouble() = 0;
};

}  // namespace Vorn::Controller
