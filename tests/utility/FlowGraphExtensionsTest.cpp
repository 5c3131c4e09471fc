/*
 * Pins down the arithmetic of the flow graph nodes at the edges where plain C++ would be undefined
 * or surprising. Flow nodes compute in Run and keep the value in Result, while LerpInt64 is
 * evaluated afresh from its current inputs. Integer nodes wrap in 32 bits, float nodes follow IEEE
 * rules, and the interpolation works in whole percents.
 */
#include "utility/FlowGraphExtensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using Node = Vorn::Utility::FlowGraph::FlowGraphExtensions;

constexpr int32_t Min = std::numeric_limits<int32_t>::min();
constexpr int32_t Max = std::numeric_limits<int32_t>::max();

TEST(FlowGraphExtensionsTest, IntegerNodesWrapAroundInsteadOfOverflowing) {
    EXPECT_EQ((Node::AddInt{2, 3}.Run()), 5);
    EXPECT_EQ((Node::AddInt{Max, 1}.Run()), Min);
    EXPECT_EQ((Node::SubstractInt{2, 3}.Run()), -1);
    EXPECT_EQ((Node::SubstractInt{Min, 1}.Run()), Max);
    EXPECT_EQ((Node::MultiplyInt{-4, 6}.Run()), -24);
    // 65536 × 65536 is 2^32, whose low 32 bits are all zero.
    EXPECT_EQ((Node::MultiplyInt{65536, 65536}.Run()), 0);
    // The true product is 2^31, one more than Max, so it wraps back to Min.
    EXPECT_EQ((Node::MultiplyInt{Min, -1}.Run()), Min);
}

TEST(FlowGraphExtensionsTest, DivideIntTruncatesTowardZero) {
    struct Case {
        int32_t a;
        int32_t b;
        int32_t expected;
    };
    const Case cases[] = {
        {7, 2, 3},   {-7, 2, -3}, {7, -2, -3}, {-7, -2, 3},
        {7, 0, 0},   // no division by zero
        {Min, 0, 0},
        {Min, -1, Min},  // the one quotient that does not fit wraps like the other integer nodes
        {Min, 1, Min},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " / " << c.b);
        EXPECT_EQ((Node::DivideInt{c.a, c.b}.Run()), c.expected);
    }
}

TEST(FlowGraphExtensionsTest, FloatNodesFollowFloatingPointRules) {
    EXPECT_FLOAT_EQ((Node::AddFloat{1.5f, 2.25f}.Run()), 3.75f);
    EXPECT_FLOAT_EQ((Node::SubstractFloat{1.5f, 2.25f}.Run()), -0.75f);
    EXPECT_FLOAT_EQ((Node::MultiplyFloat{1.5f, -2.0f}.Run()), -3.0f);
    EXPECT_FLOAT_EQ((Node::DivideFloat{3.0f, 4.0f}.Run()), 0.75f);
    // Unlike DivideInt, which gives 0 for a zero divisor, the float node lets the infinity
    // through.
    EXPECT_TRUE(std::isinf(Node::DivideFloat{1.0f, 0.0f}.Run()));
}

TEST(FlowGraphExtensionsTest, IsInRangeIncludesBothEnds) {
    EXPECT_TRUE((Node::IsInRange{5, 5, 5}.Run()));
    EXPECT_TRUE((Node::IsInRange{3, 1, 5}.Run()));
    // The value comes first, then the lower and the upper end: 4 lies below the range 5 to 5.
    EXPECT_FALSE((Node::IsInRange{4, 5, 5}.Run()));
    EXPECT_FALSE((Node::IsInRange{6, 5, 5}.Run()));
    EXPECT_FALSE((Node::IsInRange{5, 6, 4}.Run()));  // an empty range holds nothing
}

TEST(FlowGraphExtensionsTest, LerpInt64StepsInWholePercents) {
    struct Case {
        int64_t a;
        int64_t b;
        double t;
        int64_t expected;
    };
    // The expected values follow a + (b - a) × percent / 100, with t first cut to a whole percent.
    // For -1000 to 0 at 0.333 that is 33 percent: 1000 × 33 / 100 = 330, giving -670. At 1e300 the
    // percentage stops at 2147483647, and dividing by 100 leaves 21474836.
    const Case cases[] = {
        {0, 1000, 0.555, 550},  // 55.5 percent is cut to 55
        {0, 1000, 0.0, 0},
        {0, 1000, 1.0, 1000},
        {-300, 700, 0.0, -300},
        {-300, 700, 1.0, 700},
        {1000, 0, 0.5, 500},
        {-1000, 0, 0.333, -670},
        {0, -1, 0.5, 0},     // -0.5 is cut toward zero, not down
        {0, 1000, 0.29, 280},  // 0.29 × 100 is 28.999… in double precision: 28 percent
        {0, 1000, 2.0, 2000},  // beyond the ends it extrapolates
        {100'000'000'000'000, 200'000'000'000'000, 0.5, 150'000'000'000'000},
        {5, 9, std::nan(""), 5},  // NaN counts as 0
        {0, 1, 1e300, 21474836},  // the percentage saturates at the 32-bit range
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " → " << c.b << " at " << c.t);
        EXPECT_EQ((Node::LerpInt64{c.a, c.b, c.t}.Evaluate()), c.expected);
    }
}

TEST(FlowGraphExtensionsTest, FlowNodesKeepTheirOutputUntilRunAgainWhilePureNodesFollowTheirInputs) {
    Node::AddInt add{2, 3};
    add.Run();
    // Changing an input leaves Result alone; the new sum 10 + 3 shows up only after the next Run.
    add.a = 10;
    EXPECT_EQ(add.Result, 5);
    EXPECT_EQ(add.Run(), 13);
    EXPECT_EQ(add.Result, 13);

    Node::LerpInt64 lerp{0, 100, 0.5};
    EXPECT_EQ(lerp.Evaluate(), 50);
    lerp.t = 0.25;
    EXPECT_EQ(lerp.Evaluate(), 25);
}

}  // namespace
