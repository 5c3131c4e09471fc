#include "utility/StringUtility.h"

#include <fmt/format.h>

#include <cmath>

namespace Vorn::Utility::Strings {

namespace {

// The quotient is taken in single precision, as the amounts always were; the rounding to 2
// decimals then works on that float widened to double (halves to even under the default rounding
// mode). fmt's "{}" writes the shortest text that reads back the same double, with '.' whatever the
// locale.
std::string Scaled(int32_t amount, float unit, char suffix) {
    const double quotient = static_cast<double>(static_cast<float>(amount) / unit);
    const double rounded = std::nearbyint(quotient * 100.0) / 100.0;
    return fmt::format("{}{}", rounded, suffix);
}

}  // namespace

std::string StringUtility::ConvertToUnitsFormat(int32_t amount) {
    if (amount < 1000) return fmt::format("{}", amount);
    if (amount <= 999999) return Scaled(amount, 1000.0f, 'K');
    return Scaled(amount, 1000000.0f, 'M');
}

}  // namespace Vorn::Utility::Strings
