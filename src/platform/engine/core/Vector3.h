#pragma once

namespace Vorn::Platform::Engine {

// Three floats: a rotation in degrees about the x, y and z axes, or a scale.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}
    constexpr bool operator==(const Vector3&) const = default;
};

}  // namespace Vorn::Platform::Engine
