/*
 * Checks the ranges and the repeatability of the random numbers, and that effects leave the game's
 * own sequence alone. The generators are shared state, so the tests that compare sequences call
 * reseedRandom before each sequence.
 */
#include <kobal/Particles/Distribution.hpp>
#include <kobal/System/Camera.hpp>
#include <kobal/System/Random.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace distributions = kb::distributions;

TEST(RandomTest, IntegersCoverBothEndsAndNothingOutside)
{
    kb::reseedRandom(7);
    // The set drops repeats, so 2000 draws over five values come down to the distinct ones: a
    // missing end or a value outside shows as a difference.
    std::set<int> seen;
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
    // A range of no width is allowed and gives its one value.
    EXPECT_EQ(kb::random(3.f, 3.f), 3.f);
    EXPECT_EQ(kb::random(4, 4), 4);
}

TEST(RandomTest, ReseedingRepeatsTheSequence)
{
    const auto draw = []
    {
        std::vector<float> values;
        for (int i = 0; i < 8; ++i)
            values.push_back(kb::random(0.f, 1.f) + static_cast<float>(kb::random(0, 100)));
        return values;
    };
    kb::reseedRandom(46);
    const auto first = draw();
    kb::reseedRandom(46);
    EXPECT_EQ(draw(), first);
}

TEST(RandomTest, EffectsDrawFromAGeneratorOfTheirOwnThatReseedingRepeatsToo)
{
    const auto draw = [](int effectsBetween)
    {
        std::vector<float> game, effects;
        for (int i = 0; i < 8; ++i)
        {
            for (int e = 0; e < effectsBetween; ++e)
                effects.push_back(kb::effectRandom(0.f, 1.f) + static_cast<float>(kb::effectRandom(0, 100)));
            game.push_back(kb::random(0.f, 1.f));
        }
        return std::make_pair(game, effects);
    };
    // The same seed is used with no effect draws and then with 3 before each of the 8 game
    // numbers. The 24 effect numbers must not shift the game's sequence.
    kb::reseedRandom(46);
    const auto alone = draw(0);
    kb::reseedRandom(46);
    const auto busy = draw(3);
    EXPECT_EQ(busy.first, alone.first) << "the effects took numbers of the game";
    kb::reseedRandom(46);
    EXPECT_EQ(draw(3).second, busy.second);
    // A generator stuck on one value would pass the repeat check, so the numbers are also compared
    // with the first one repeated.
    EXPECT_NE(busy.second, std::vector<float>(busy.second.size(), busy.second.front()));
}

// What is only seen draws no number of the game, however often it happens.
TEST(RandomTest, ParticlesAndTheScreenShakeLeaveTheGameNumbersAlone)
{
    const struct
    {
        const char* what;
        std::function<void()> effect;
    } cases[] = {
        {"uniform float", [] { distributions::uniform(0.f, 1.f)(); }},
        {"uniform time", [] { distributions::uniform(sf::Time::Zero, sf::seconds(1.f))(); }},
        {"point in a disc", [] { distributions::circle({}, 10.f)(); }},
        {"deflection", [] { distributions::deflect(sf::Vector2f(1.f, 0.f), 45.f)(); }},
        {"uniform scale", [] { distributions::uniformScale(1.f, 2.f)(); }},
        {"screen shake", [] { kb::Camera::addShake(1.f); }},
    };
    kb::reseedRandom(46);
    const float untouched = kb::random(0.f, 1.f);
    for (const auto& c : cases)
    {
        // After reseeding, the next game number must again be the first of the sequence; an effect
        // that drew from the game's generator would push it on by at least one.
        kb::reseedRandom(46);
        c.effect();
        EXPECT_EQ(kb::random(0.f, 1.f), untouched) << c.what;
    }
    // The shake is static and would carry over into later tests.
    kb::Camera::shake = 0.f;
}

TEST(RandomDeathTest, BeginAfterEndIsAProgrammingError)
{
    EXPECT_DEATH(kb::random(2, 1), "begin <= end");
    EXPECT_DEATH(kb::random(1.f, 0.f), "begin <= end");
}
