/*
 * Builds affine maps from translation, rotation and scale, and inverts them.
 */
#include "platform/engine/core/Transform2D.h"

#include <cmath>
#include <numbers>

namespace Vorn::Platform::Engine {

Transform2D Transform2D::FromTrs(Vector2 translation, float rotationZDegrees, Vector2 scale) {
    float radians = rotationZDegrees * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(radians);
    float sn = std::sin(radians);
    // For 90 degrees and scale (2, 1) this is about (0, 2, -1, 0), so (1, 0) goes to (0, 2).
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
}

Transform2D Transform2D::Inverse() const {
    float det = Determinant();
    if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
    float inv = 1.0f / det;
    Transform2D r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // Needs the inverted r.a to r.d set above: the old offset, mapped back and negated.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

}  // namespace Vorn::Platform::Engine
