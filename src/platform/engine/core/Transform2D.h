#pragma once

#include "platform/engine/core/Vector2.h"

namespace Vorn::Platform::Engine {

// A 2D affine map: p' = (a·x + c·y + tx, b·x + d·y + ty). Object transforms are composed from
// the root down; rotations about x and y are flattened into a shortening of the axis (what an
// orthographic camera sees of a card tilted about that axis).
struct Transform2D {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static constexpr Transform2D Identity() { return {}; }
    static Transform2D Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    // Translate · rotate (z, degrees, counter-clockwise) · scale.
    static Transform2D FromTrs(Vector2 translation, float rotationZDegrees, Vector2 scale);

    constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // this ∘ other: apply other first.
    constexpr Transform2D operator*(const Transform2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr bool operator==(const Transform2D&) const = default;
    constexpr float Determinant() const { return a * d - b * c; }
    // The inverse map; a degenerate transform (zero scale, card seen edge-on) gives all zeros.
    Transform2D Inverse() const;
};

}  // namespace Vorn::Platform::Engine
