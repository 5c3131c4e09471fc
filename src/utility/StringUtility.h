#pragma once

#include <cstdint>
#include <string>

namespace Vorn::Utility::Strings {

// Text forms of numbers for the interface.
class StringUtility {
public:
    StringUtility() = delete;

    // The short display of an amount: below 1000 (negatives included) the amount itself; up to
    // 999999 thousands, above that millions, each rounded to 2 decimals (an exact half to even) and
    // written in the shortest form with '.' as the separator and "K" or "M" appended:
    // 1500 → "1.5K", 999999 → "1000K", 35100000 → "35.1M".
    static std::string ConvertToUnitsFormat(int32_t amount);
};

}  // namespace Vorn::Utility::Strings
