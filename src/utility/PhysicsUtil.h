#pragma once

namespace Vorn::Utility::Math {

// Formulas of motion with constant acceleration, used by the reels. Single precision throughout.
class PhysicsUtil {
public:
    PhysicsUtil() = delete;

    // Distance covered from rest in time t: 0.5 × a × t².
    static float GetDistanceAcc(float a, float t);

    // The acceleration that turns v_init into v_final in time t. For t = 0 the result is 2^31, a
    // large finite stand-in for "at once".
    static float GetAcceleration(float v_init, float v_final, float t);

    // The acceleration that turns v_init into v_final over distance d: (v_final² − v_init²) / 2d.
    // d = 0 follows floating-point rules (infinite, or NaN when the speeds are equal).
    static float GetAccelerationWithDst(float v_init, float v_final, float d);
};

}  // namespace Vorn::Utility::Math
