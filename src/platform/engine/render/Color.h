#pragma once

#include <optional>
#include <string_view>

namespace Vorn::Platform::Engine {

// A colour of four floats from 0 to 1, alpha not premultiplied.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Magenta() { return {1, 0, 1, 1}; }
    static constexpr Color FromBytes(int red, int green, int blue, int alpha = 255) {
        return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
    }

    // "#RRGGBB" or "#RRGGBBAA" (hex digits of either case); nullopt for anything else.
    static std::optional<Color> FromHex(std::string_view text);
    // One of the colour names that rich text accepts ("red", "white", "yellow", ...), case-insensitive.
    static std::optional<Color> FromName(std::string_view name);
};

}  // namespace Vorn::Platform::Engine
