/*
 * Checks the seeded generator in two ways: that its sequence is reproducible, and that its draws
 * fill their range evenly. The sequence tests compare whole runs or fixed numbers exactly, so a
 * change in the algorithm, or in how many internal steps a draw takes, fails them. The
 * distribution tests use the default seed, which makes their statistics repeat from run to run,
 * and allow tolerances of several standard deviations.
 */
#include "platform/device/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <map>
#include <string>
#include <vector>

namespace av {
namespace {

// A mixed run of draws, to compare generators.
std::vector<double> draws(Random& random) {
    std::vector<double> out;
    for (int i = 0; i < 50; ++i) {
        // Float and int draws alternate on one generator, so a difference in either overload
        // shifts the comparison. Ints below 1000 and floats both convert to double exactly.
        out.push_back(random.range(-1.0f, 1.0f));
        out.push_back(random.range(0, 1000));
    }
    return out;
}

TEST(RandomTest, SeedDecidesTheSequence) {
    Random a(42);
    Random b(42);
    Random other(43);
    const std::vector<double> first = draws(a);
    EXPECT_EQ(first, draws(b));
    EXPECT_NE(first, draws(other));

    // By now the generator has made 100 draws; setting the seed again must discard that state
    // completely.
    a.set_seed(42);
    EXPECT_EQ(draws(a), first);

    Random default_seeded;
    Random explicit_seeded(0x5eed);
    EXPECT_EQ(draws(default_seeded), draws(explicit_seeded));
}

// Recorded replays depend on these exact numbers, on every build.
TEST(RandomTest, SequenceIsFixedAcrossBuilds) {
    Random random(2026);
    std::vector<int> ints;
    for (int i = 0; i < 5; ++i) ints.push_back(random.range(0, 1000));
    std::vector<float> floats;
    // These floats continue the same generator after five int draws, so swapping the two loops
    // would change both expected lists.
    for (int i = 0; i < 3; ++i) floats.push_back(random.range(0.0f, 1.0f));
    EXPECT_EQ(ints, (std::vector<int>{901, 720, 641, 106, 474}));
    EXPECT_EQ(floats, (std::vector<float>{0.691850305f, 0.290817767f, 0.924845219f}));
}

TEST(RandomTest, FloatsStayWithinBoundsAndFillThem) {
    struct Case {
        float a;
        float b;
    };
    // The third case has its bounds reversed, and the last is so wide that b - a overflows a
    // float.
    const std::vector<Case> cases = {{0.0f, 1.0f}, {-5.0f, 5.0f}, {3.0f, -2.0f}, {1e-30f, 2e-30f}, {-FLT_MAX, FLT_MAX}};
    Random random;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " .. " + std::to_string(c.b));
        const double low = std::min(c.a, c.b);
        const double high = std::max(c.a, c.b);
        // Computed in double because 2 × FLT_MAX is infinite as a float.
        const double width = high - low;
        constexpr int kDraws = 20000;
        double sum = 0;
        double smallest = high;
        double largest = low;
        for (int i = 0; i < kDraws; ++i) {
            const double value = random.range(c.a, c.b);
            ASSERT_GE(value, low);
            ASSERT_LE(value, high);
            sum += value;
            smallest = std::min(smallest, value);
            largest = std::max(largest, value);
        }
        // The mean of 20000 uniform draws has a standard deviation of about 0.2 % of the width, so
        // 1 % leaves nearly five of them.
        EXPECT_NEAR(sum / kDraws, low + width / 2, width * 0.01);
        EXPECT_LT(smallest, low + width * 0.001);
        EXPECT_GT(largest, high - width * 0.001);
    }
}

TEST(RandomTest, EqualFloatBoundsGiveThatValue) {
    Random random;
    for (int i = 0; i < 100; ++i) ASSERT_EQ(random.range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, IntsCoverTheirRangeEvenly) {
    struct Case {
        int min;
        int max_exclusive;
    };
    // The upper bound is exclusive: {5, 6} can only give 5, and {INT_MAX - 2, INT_MAX} has two
    // values.
    const std::vector<Case> cases = {{0, 6}, {-3, 4}, {5, 6}, {INT_MAX - 2, INT_MAX}, {INT_MIN, INT_MIN + 3}};
    Random random;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + " .. " + std::to_string(c.max_exclusive));
        const int values = c.max_exclusive - c.min;
        const int draws_per_value = 10000;
        std::map<int, int> counts;
        for (int i = 0; i < values * draws_per_value; ++i) ++counts[random.range(c.min, c.max_exclusive)];
        ASSERT_EQ(counts.size(), static_cast<std::size_t>(values));
        EXPECT_EQ(counts.begin()->first, c.min);
        EXPECT_EQ(counts.rbegin()->first, c.max_exclusive - 1);
        for (const auto& [value, count] : counts) EXPECT_NEAR(count, draws_per_value, draws_per_value * 0.05) << value;
    }
}

TEST(RandomTest, WidestIntRangeSpansBothSigns) {
    Random random;
    int negatives = 0;
    for (int i = 0; i < 1000; ++i) {
        // This range holds 2^32 - 1 values, more than an int can count, so a width computed as int
        // would overflow.
        const int value = random.range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
        if (value < 0) ++negatives;
    }
    EXPECT_NEAR(negatives, 500, 60);
}

TEST(RandomTest, EmptyIntRangeGivesMin) {
    Random random;
    // When the maximum is not above the minimum, the minimum comes back, even for reversed bounds.
    EXPECT_EQ(random.range(7, 7), 7);
    EXPECT_EQ(random.range(9, 2), 9);
    EXPECT_EQ(random.range(INT_MAX, INT_MIN), INT_MAX);
}

}  // namespace
}  // namespace av
