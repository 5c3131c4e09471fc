#pragma once

#include <utility>

namespace Vorn::Utility::Math {

// Rounding to intervals and range mapping, shared by the balancing formulas and the views.
class MathUtility {
public:
    MathUtility() = delete;

    // ceil(value / interval) × interval in single precision. An interval of 0 leaves the value as it
    // is: a division by zero would hand NaN or infinity to callers that convert to integers.
    static float CeilToInterval(float value, float interval);

    // (value / interval) rounded to the nearest integer, an exact half to the even one, times interval;
    // in double precision. An interval of 0 leaves the value as it is.
    static double RoundToInterval(double value, int interval);

    // Maps x linearly from the range real to the range norm, not clamped. A zero-width real range
    // gives 1.
    static float Normalize(float x, std::pair<float, float> real, std::pair<float, float> norm);
};

}  // namespace Vorn::Utility::Math
