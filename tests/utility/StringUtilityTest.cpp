#include "utility/StringUtility.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

using Vorn::Utility::Strings::StringUtility;

TEST(StringUtilityTest, ConvertToUnitsFormat) {
    struct Case {
        int32_t amount;
        std::string expected;
    };
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {-5000, "-5000"},  // negatives are never shortened
        {std::numeric_limits<int32_t>::min(), "-2147483648"},
        {1000, "1K"},
        {1500, "1.5K"},
        {1999, "2K"},        // 1.999 rounds up to a whole number
        {123456, "123.46K"},
        {1125, "1.12K"},     // an exact half (1.125) goes to the even digit
        {1375, "1.38K"},
        {1005, "1K"},        // 1.005 is a little below the half in single precision
        {999999, "1000K"},   // the upper end of thousands rounds to 1000
        {1000000, "1M"},
        {1125000, "1.12M"},
        {35100000, "35.1M"},
        {std::numeric_limits<int32_t>::max(), "2147.48M"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(StringUtility::ConvertToUnitsFormat(c.amount), c.expected);
    }
}

}  // namespace
