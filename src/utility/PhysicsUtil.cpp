/*
 * Solves the constant-acceleration equations for distance or acceleration, each from its arguments
 * alone.
 */
#include "utility/PhysicsUtil.h"

namespace Vorn::Utility::Math {

float PhysicsUtil::GetDistanceAcc(float a, float t) { return t * t * a * 0.5f; }

float PhysicsUtil::GetAcceleration(float v_init, float v_final, float t) {
    if (t == 0.0f) return 2147483648.0f;
    return (v_final - v_init) / t;
}

float PhysicsUtil::GetAccelerationWithDst(float v_init, float v_final, float d) {
    // Going from speed 0 to 10 over distance 5 gives 100 / 10 = 10.
    return (v_final * v_final - v_init * v_init) / (d + d);
}

}  // namespace Vorn::Utility::Math
