/*
 * Reads, multiplies, prints and compares decimal numbers held as an integer mantissa and a
 * power-of-ten scale. Parse bounds the digits so that its mantissa fits 64 bits. The arithmetic
 * and comparison widen to 128 bits before scaling, so no step goes through floating point.
 */
#include "platform/services/Decimal.h"

#include <limits>

namespace Vorn::Platform::Services {

namespace {

constexpr int MaxDigits = 18;  // every 18-digit mantissa fits a signed 64-bit integer

__int128 PowerOfTen(int exponent) {
    __int128 value = 1;
    for (int i = 0; i < exponent; ++i) value *= 10;
    return value;
}

}  // namespace

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    const auto point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    if (whole.empty()) return std::nullopt;
    if (point != std::string_view::npos && fraction.empty()) return std::nullopt;
    // Leading zeros count towards the digit limit too. Checking sizes before the loop keeps the
    // mantissa from overflowing.
    if (fraction.size() > MaxScale || whole.size() + fraction.size() > MaxDigits) return std::nullopt;
    int64_t mantissa = 0;
    for (const std::string_view part : {whole, fraction})
        for (const char c : part) {
            if (c < '0' || c > '9') return std::nullopt;
            mantissa = mantissa * 10 + (c - '0');
        }
    return Decimal(negative ? -mantissa : mantissa, static_cast<int>(fraction.size()));
}

// Multiplies before dividing, so nothing is lost early: 4.99 times 3 is 499 * 3 / 100 = 14, and
// -4.99 gives -14.
int64_t Decimal::MultiplyTruncated(int64_t factor) const {
    // 18 digits times a 64-bit factor stays well inside 128 bits; C++ division truncates toward zero.
    const __int128 product = static_cast<__int128>(_mantissa) * factor / PowerOfTen(_scale);
    if (product > std::numeric_limits<int64_t>::max()) return std::numeric_limits<int64_t>::max();
    if (product < std::numeric_limits<int64_t>::min()) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(product);
}

std::string Decimal::ToString() const {
    const bool negative = _mantissa < 0;
    // The magnitude as unsigned, so that the smallest mantissa has one too.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(_mantissa) : static_cast<uint64_t>(_mantissa);
    std::string digits = std::to_string(magnitude);
    // Pads so that one digit stands before the point: mantissa 5 with scale 2 becomes "005", then
    // "0.05".
    if (static_cast<int>(digits.size()) <= _scale) digits.insert(0, static_cast<size_t>(_scale) + 1 - digits.size(), '0');
    if (_scale > 0) digits.insert(digits.size() - static_cast<size_t>(_scale), 1, '.');
    return negative ? "-" + digits : digits;
}

// Brings both mantissas to the larger scale: 5.0 against 5.00 compares 50 * 10 with 500 * 1.
bool Decimal::operator==(const Decimal& other) const {
    const int scale = _scale > other._scale ? _scale : other._scale;
    return static_cast<__int128>(_mantissa) * PowerOfTen(scale - _scale) ==
           static_cast<__int128>(other._mantissa) * PowerOfTen(scale - other._scale);
}

}  // namespace Vorn::Platform::Services
