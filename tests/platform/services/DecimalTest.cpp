/*
 * Tests a decimal number stored as an integer mantissa and a count of decimal places, so amounts
 * such as 4.99 stay exact. Text is parsed strictly and written back the same way. Multiplication
 * ends in a whole number.
 */
#include "platform/services/Decimal.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <optional>
#include <string>

namespace {

using Vorn::Platform::Services::Decimal;

TEST(DecimalTest, ReadsPlainDecimalsExactly) {
    struct Case {
        const char* text;
        int64_t mantissa;
        int scale;
    };
    // Trailing zeros are kept: "5.00" becomes 500 with scale 2, not 5 with scale 0, so the text
    // comes back unchanged. The last two cases are the longest accepted, with 9 decimal places and
    // 18 digits.
    for (const Case& c : {Case{"4.99", 499, 2}, Case{"2.01", 201, 2}, Case{"0", 0, 0}, Case{"12", 12, 0},
                          Case{"5.00", 500, 2}, Case{"-0.5", -5, 1}, Case{"999.99", 99999, 2},
                          Case{"0.000000001", 1, 9}, Case{"999999999999999999", 999999999999999999, 0}}) {
        const auto value = Decimal::Parse(c.text);
        ASSERT_TRUE(value) << c.text;
        EXPECT_EQ(value->Mantissa(), c.mantissa) << c.text;
        EXPECT_EQ(value->Scale(), c.scale) << c.text;
        EXPECT_EQ(value->ToString(), c.text);
    }
}

TEST(DecimalTest, RefusesAnythingElse) {
    // Ten decimal places or nineteen digits are one too many, and digits are required on both
    // sides of the point.
    for (const char* text : {"", "-", ".", "4.", ".99", "4,99", " 4.99", "4.99 ", "1e3", "+1", "0x10", "1.2.3",
                             "0.0000000001", "1234567890123456789", "--1", "4.9a"})
        EXPECT_FALSE(Decimal::Parse(text)) << text;
}

TEST(DecimalTest, MultipliesExactlyAndTruncatesTowardZero) {
    struct Case {
        const char* text;
        int64_t factor;
        int64_t expected;
    };
    // 0.0015 * 1000 is 1.5 and gives 1, while the negative case gives -1 rather than -2. Products
    // too large for 64 bits stop at the limits of int64_t instead of wrapping around.
    for (const Case& c : {Case{"4.99", 1000, 4990}, Case{"2.01", 1000, 2010}, Case{"0.0015", 1000, 1},
                          Case{"-0.0015", 1000, -1}, Case{"1.9999", 1000, 1999}, Case{"0", 1000, 0},
                          Case{"999999999999999999", 1000, std::numeric_limits<int64_t>::max()},
                          Case{"-999999999999999999", 1000, std::numeric_limits<int64_t>::min()}})
        EXPECT_EQ(Decimal::Parse(c.text)->MultiplyTruncated(c.factor), c.expected) << c.text;
}

TEST(DecimalTest, TextIgnoresTheLocaleAndEqualityTheScale) {
    // A locale with a decimal comma must not reach the text (restored afterwards).
    const std::string before = std::setlocale(LC_ALL, nullptr);
    // setlocale acts on the whole process, and its returned text may be overwritten by a later
    // call, hence the copy taken beforehand.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    EXPECT_EQ(Decimal(499, 2).ToString(), "4.99");
    std::setlocale(LC_ALL, before.c_str());
    EXPECT_EQ(Decimal(-5, 3).ToString(), "-0.005");
    // The smallest int64_t has no positive counterpart, so the digits cannot be had by simply
    // negating the mantissa.
    EXPECT_EQ(Decimal(std::numeric_limits<int64_t>::min(), 0).ToString(), "-9223372036854775808");
    // 50 / 10 and 500 / 100 are both 5, so different scales still compare equal.
    EXPECT_EQ(Decimal(50, 1), Decimal(500, 2));
    EXPECT_FALSE(Decimal(50, 1) == Decimal(51, 1));
}

}  // namespace
