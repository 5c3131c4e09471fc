/*
 * Checks how a list of words becomes PageOptions. Each setting is a name followed by its value,
 * except --fixedstep, which stands alone. Parse gives either the options or an error message, so
 * the tests look at the result as a boolean before they read from it.
 */
#include "vorn-web/PageOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Vorn::Apps::Web::PageOptions;
using Arguments = std::vector<std::string>;

TEST(PageOptionsTest, ReadsEverySettingOfThePagesQuery) {
    auto options = PageOptions::Parse({"--seed", "18446744073709551615", "--start", "1700000000.5", "--frames", "30",
                                       "--renderer", "canvas", "--fixedstep"});
    ASSERT_TRUE(options) << options.ErrorMessage();
    // The largest value of 64 unsigned bits; one more is refused in the next test.
    EXPECT_EQ(options->seed, 18446744073709551615ull);
    EXPECT_EQ(options->startTime, 1700000000.5);
    EXPECT_EQ(options->frames, 30u);
    EXPECT_EQ(options->renderer, "canvas");
    EXPECT_TRUE(options->fixedStep);

    auto none = PageOptions::Parse({});
    ASSERT_TRUE(none);
    // A seed or start time that was not given stays unset, which differs from a given 0; the other
    // settings fall back to a value.
    EXPECT_FALSE(none->seed);
    EXPECT_FALSE(none->startTime);
    EXPECT_EQ(none->frames, 0u);
    EXPECT_EQ(none->renderer, "auto");
    EXPECT_FALSE(none->fixedStep);
}

TEST(PageOptionsTest, AWrongSettingIsRefusedWithItsName) {
    // Text after the number, even a space, is refused, and so are "nan" and "1e300", although both
    // can be read as floating-point values.
    const struct {
        Arguments arguments;
        std::string error;
    } cases[] = {
        {{"--seed", "-1"}, "seed must be a whole number, not \"-1\""},
        {{"--seed", "12abc"}, "seed must be a whole number, not \"12abc\""},
        {{"--seed", "18446744073709551616"}, "seed must be a whole number, not \"18446744073709551616\""},
        {{"--seed", ""}, "seed must be a whole number, not \"\""},
        {{"--frames", "1e3"}, "frames must be a whole number, not \"1e3\""},
        {{"--start", "soon"}, "start must be seconds since 1970, not \"soon\""},
        {{"--start", "-5"}, "start must be seconds since 1970, not \"-5\""},
        {{"--start", "nan"}, "start must be seconds since 1970, not \"nan\""},
        {{"--start", "1e300"}, "start must be seconds since 1970, not \"1e300\""},
        {{"--start", "12 "}, "start must be seconds since 1970, not \"12 \""},
        {{"--renderer", "gpu"}, "renderer must be webgl, canvas or auto, not \"gpu\""},
        {{"--seed"}, "--seed needs a value"},
        {{"--volume", "3"}, "unknown setting --volume"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        auto options = PageOptions::Parse(c.arguments);
        ASSERT_FALSE(options);
        // The whole message is compared, so any change of wording must be made here too.
        EXPECT_EQ(options.ErrorMessage(), c.error);
    }
}

}  // namespace
