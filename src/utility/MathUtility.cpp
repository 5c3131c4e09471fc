#include "utility/MathUtility.h"

#include <cmath>

namespace Vorn::Utility::Math {

float MathUtility::CeilToInterval(float value, float interval) {
    if (interval == 0.0f) return value;
    return std::ceil(value / interval) * interval;
}

double MathUtility::RoundToInterval(double value, int interval) {
    if (interval == 0) return value;
    // nearbyint rounds halves to even in the default rounding mode, which nothing here changes.
    return std::nearbyint(value / interval) * interval;
}

float MathUtility::Normalize(float x, std::pair<float, float> real, std::pair<float, float> norm) {
    const float realWidth = real.second - real.first;
    if (realWidth == 0.0f) return 1.0f;
    return norm.first + (x - real.first) * (norm.second - norm.first) / realWidth;
}

}  // namespace Vorn::Utility::Math
