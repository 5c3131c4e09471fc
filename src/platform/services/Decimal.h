#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Vorn::Platform::Services {

// An exact decimal number, as the purchase store hands out prices: an integer mantissa and a count
// of fraction digits (4.99 is 499 with scale 2). Binary doubles cannot hold most prices exactly
// (2.01 is 2.00999...), so prices never pass through one.
class Decimal {
public:
    static constexpr int MaxScale = 9;

    constexpr Decimal() = default;
    constexpr Decimal(int64_t mantissa, int scale) : _mantissa(mantissa), _scale(scale) {}

    // Reads "[-]digits[.digits]" with at most MaxScale fraction digits and 18 digits in all;
    // none for anything else (blanks, exponents, a comma, a lone point).
    static std::optional<Decimal> Parse(std::string_view text);

    int64_t Mantissa() const { return _mantissa; }
    int Scale() const { return _scale; }

    // The value times factor, truncated toward zero, exactly; saturates at the 64-bit limits.
    int64_t MultiplyTruncated(int64_t factor) const;

    // The invariant text with a point and every fraction digit of the scale ("4.99", "5.00", "12"),
    // whatever the process's locale.
    std::string ToString() const;

    // Equal in value: 5.0 equals 5.00.
    bool operator==(const Decimal& other) const;

private:
    int64_t _mantissa = 0;
    int _scale = 0;
};

}  // namespace Vorn::Platform::Services
