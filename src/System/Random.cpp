#include <kobal/System/Random.hpp>

#include <kobal/System/Assert.hpp>

#include <chrono>
#include <cmath>
#include <limits>
#include <random>

namespace kb
{
namespace
{
// The calendar time to the nanosecond, folded into a seed: two runs (or two levels) started within the
// same second still differ.
unsigned timeSeed()
{
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    const auto value = static_cast<unsigned long long>(ticks);
    return static_cast<unsigned>(value ^ (value >> 32));
}

// The effects' seed differs from the game's, so that the two sequences are not the same numbers.
unsigned effectSeed(unsigned seed)
{
    return seed ^ 0x9e3779b9u;
}

std::mt19937& generator()
{
    static std::mt19937 engine(timeSeed());
    return engine;
}

std::mt19937& effectGenerator()
{
    static std::mt19937 engine(effectSeed(timeSeed()));
    return engine;
}

float uniform(std::mt19937& engine, float begin, float end)
{
    KB_ASSERT(begin <= end, "begin <= end");
    if (begin == end)
        return begin;
    // The standard distribution is half-open; widening it by one ulp includes `end`.
    std::uniform_real_distribution<float> distribution(
        begin, std::nextafter(end, std::numeric_limits<float>::max()));
    return std::min(distribution(engine), end);
}

int uniform(std::mt19937& engine, int begin, int end)
{
    KB_ASSERT(begin <= end, "begin <= end");
    std::uniform_int_distribution<int> distribution(begin, end);
    return distribution(engine);
}
} // namespace

float random(float begin, float end)
{
    return uniform(generator(), begin, end);
}

int random(int begin, int end)
{
    return uniform(generator(), begin, end);
}

float effectRandom(float begin, float end)
{
    return uniform(effectGenerator(), begin, end);
}

int effectRandom(int begin, int end)
{
    return uniform(effectGenerator(), begin, end);
}

void reseedRandom(unsigned seed)
{
    generator().seed(seed);
    effectGenerator().seed(effectSeed(seed));
}

void reseedRandomFromTime()
{
    const unsigned seed = timeSeed();
    generator().seed(seed);
    effectGenerator().seed(effectSeed(seed));
}
} // namespace kb
