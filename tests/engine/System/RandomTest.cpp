/*
 * Seeds the shared generator with fixed values, draws from it and checks the bounds, the
 * repeatability and the refusal of reversed ranges.
 */
#include <kobal/System/Random.hpp>

#include <gtest/gtest.h>

#include <set>
#include <vector>

TEST(RandomTest, IntegersCoverBothEndsAndNothingOutside)
{
    kb::reseedRandom(7);
    std::set<int> seen;
    // With 2000 draws over five values, missing one is practically impossible, and the fixed seed
    // makes the outcome the same on each run.
    for (int i = 0; i < 2000; ++i)
        seen.insert(kb::random(-2, 2));
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

TEST(RandomTest, FloatsStayWithinTheClosedRange)
{
    kb::reseedRandom(11);
    for (int i = 0; i < 10000; ++i)
    {
        const float value = kb::random(5.f, 10.f);
        ASSERT_GE(value, 5.f);
        ASSERT_LE(value, 10.f);
    }
    // Equal ends are a valid range and give that value.
    EXPECT_EQ(kb::random(3.f, 3.f), 3.f);
    EXPECT_EQ(kb::random(4, 4), 4);
}

TEST(RandomTest, ReseedingRepeatsTheSequence)
{
    const auto draw = []
    {
        std::vector<float> values;
        // Float and integer draws are mixed so that reseeding must reset both.
        for (int i = 0; i < 8; ++i)
            values.push_back(kb::random(0.f, 1.f) + static_cast<float>(kb::random(0, 100)));
        return values;
    };
    kb::reseedRandom(46);
    const auto first = draw();
    kb::reseedRandom(46);
    EXPECT_EQ(draw(), first);
}

TEST(RandomDeathTest, BeginAfterEndIsAProgrammingError)
{
    EXPECT_DEATH(kb::random(2, 1), "begin <= end");
    EXPECT_DEATH(kb::random(1.f, 0.f), "begin <= end");
}
