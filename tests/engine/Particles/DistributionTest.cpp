/*
 * Samples the random distributions thousands of times and checks both that no sample leaves its
 * range and that samples come close to both ends of it. The sampling tests reseed the shared
 * generator before drawing, so a run repeats the same values and the statistical tolerances do not
 * fail now and then. The last two tests check that one seed repeats a mixed sequence of draws, and
 * that reversed bounds end the process.
 */
#include <kobal/Particles/Distribution.hpp>
#include <kobal/System/Random.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace distributions = kb::distributions;

namespace
{
// Enough draws to make the end checks reliable: the lowest 0.1 of a range 8 wide is hit about 4000
// / 80 = 50 times.
constexpr int Samples = 4000;

float length(sf::Vector2f v)
{
    return std::hypot(v.x, v.y);
}

/// Signed angle in degrees that turns `from` onto `to`.
float angleBetween(sf::Vector2f from, sf::Vector2f to)
{
    // Cross and dot product both carry the factor of the two lengths, so atan2 needs no unit
    // vectors. From (1, 0) to (0, 1) they are 1 and 0, which gives +90, clockwise on a screen
    // whose y axis points down.
    const float cross = from.x * to.y - from.y * to.x;
    const float dot = from.x * to.x + from.y * to.y;
    return std::atan2(cross, dot) * 180.f / 3.14159265f;
}
} // namespace

TEST(DistributionTest, UniformFloatsAndTimesFillTheirRangeAndNothingOutside)
{
    kb::reseedRandom(3);
    const auto floats = distributions::uniform(-2.f, 6.f);
    const auto times = distributions::uniform(sf::seconds(1.f), sf::seconds(1.5f));
    // The extremes start at the opposite ends of the range, so the first sample replaces them.
    float lowest = 6.f, highest = -2.f;
    sf::Time shortest = sf::seconds(1.5f), longest = sf::seconds(1.f);
    for (int i = 0; i < Samples; ++i)
    {
        const float value = floats();
        const sf::Time time = times();
        ASSERT_GE(value, -2.f);
        ASSERT_LE(value, 6.f);
        ASSERT_GE(time, sf::seconds(1.f));
        ASSERT_LE(time, sf::seconds(1.5f));
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        shortest = std::min(shortest, time);
        longest = std::max(longest, time);
    }
    EXPECT_LT(lowest, -1.9f);
    EXPECT_GT(highest, 5.9f);
    EXPECT_LT(shortest, sf::seconds(1.01f));
    EXPECT_GT(longest, sf::seconds(1.49f));
}

TEST(DistributionTest, DiscPointsStayInsideAndSpreadEvenlyOverTheArea)
{
    kb::reseedRandom(5);
    const sf::Vector2f centre(10.f, -5.f);
    const auto disc = distributions::circle(centre, 4.f);
    int innerHalf = 0;
    sf::Vector2f sum;
    for (int i = 0; i < Samples; ++i)
    {
        const sf::Vector2f point = disc();
        // The slack covers float rounding from adding the centre and subtracting it again.
        ASSERT_LE(length(point - centre), 4.f + 1e-4f);
        // The comparison adds 1 or 0 to the count.
        innerHalf += length(point - centre) < 2.f;
        sum += point;
    }
    // The inner half radius holds a quarter of the area; a uniform radius would put half the points there.
    EXPECT_NEAR(static_cast<float>(innerHalf) / Samples, 0.25f, 0.03f);
    // Every direction taken alike: the points balance around the centre.
    EXPECT_NEAR(sum.x / Samples, centre.x, 0.15f);
    // A coordinate in a disc of radius 4 has a standard deviation of 2, so the mean of 4000 strays
    // by about 0.03; 0.15 leaves ample room.
    EXPECT_NEAR(sum.y / Samples, centre.y, 0.15f);
}

TEST(DistributionTest, DeflectionKeepsTheLengthAndTurnsBothWaysWithinTheSpread)
{
    struct Case
    {
        sf::Vector2f direction;
        float spread;
    };
    const Case cases[] = {{{100.f, 0.f}, 30.f}, {{0.f, -2.f}, 90.f}, {{3.f, 4.f}, 5.f}, {{-1.f, 1.f}, 0.f}};
    kb::reseedRandom(8);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.spread);
        const auto deflect = distributions::deflect(c.direction, c.spread);
        float leftmost = 0.f, rightmost = 0.f;
        for (int i = 0; i < Samples; ++i)
        {
            const sf::Vector2f v = deflect();
            ASSERT_NEAR(length(v), length(c.direction), 1e-3f * length(c.direction));
            const float angle = angleBetween(c.direction, v);
            ASSERT_LE(std::abs(angle), c.spread + 1e-2f);
            leftmost = std::min(leftmost, angle);
            rightmost = std::max(rightmost, angle);
        }
        // At a spread of 30 some sample must pass -28.5 degrees. At a spread of 0 the added 1e-3
        // lets the angle 0 pass the strict comparison.
        EXPECT_LT(leftmost, -0.95f * c.spread + 1e-3f);
        EXPECT_GT(rightmost, 0.95f * c.spread - 1e-3f);
    }
}

TEST(DistributionTest, UniformScaleGrowsBothSidesAlikeWithinTheRange)
{
    kb::reseedRandom(13);
    const auto scale = distributions::uniformScale(0.5f, 2.f);
    float lowest = 2.f, highest = 0.5f;
    for (int i = 0; i < Samples; ++i)
    {
        const sf::Vector2f s = scale();
        // Exact equality holds only if one draw serves both sides.
        ASSERT_EQ(s.x, s.y);
        ASSERT_GE(s.x, 0.5f);
        ASSERT_LE(s.x, 2.f);
        lowest = std::min(lowest, s.x);
        highest = std::max(highest, s.x);
    }
    EXPECT_LT(lowest, 0.51f);
    EXPECT_GT(highest, 1.99f);
}

TEST(DistributionTest, ReseedingRepeatsEveryRandomKindAndAnotherSeedDiffers)
{
    const auto draw = [](unsigned seed)
    {
        kb::reseedRandom(seed);
        const auto floats = distributions::uniform(0.f, 1.f);
        const auto times = distributions::uniform(sf::Time::Zero, sf::seconds(1.f));
        const auto disc = distributions::circle({}, 1.f);
        const auto deflect = distributions::deflect({1.f, 0.f}, 45.f);
        const auto scale = distributions::uniformScale(1.f, 2.f);
        std::vector<float> values;
        for (int i = 0; i < 4; ++i)
        {
            // Declarators and braced lists are evaluated from left to right, so the order of draws
            // is fixed and two runs with one seed can be compared value by value.
            const sf::Vector2f point = disc(), direction = deflect(), s = scale();
            values.insert(values.end(),
                          {floats(), times().asSeconds(), point.x, point.y, direction.x, direction.y, s.x});
        }
        return values;
    };
    const std::vector<float> first = draw(21);
    EXPECT_EQ(draw(21), first);
    EXPECT_NE(draw(22), first);
}

TEST(DistributionDeathTest, AnEmptyRangeIsAProgrammingError)
{
    // The statement runs in a child process, which must die with this text in its error output.
    EXPECT_DEATH(distributions::uniform(2.f, 1.f), "min <= max");
    EXPECT_DEATH(distributions::uniform(sf::seconds(2.f), sf::seconds(1.f)), "min <= max");
    EXPECT_DEATH(distributions::uniformScale(2.f, 1.f), "min <= max");
}
