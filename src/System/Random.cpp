#include <kobal/System/Random.hpp>

#include <kobal/System/Assert.hpp>

#include <cmath>
#include <ctime>
#include <limits>
#include <random>

namespace kb
{
namespace
{
std::mt19937& generator()
{
    static std::mt19937 engine(static_cast<unsigned>(std::time(nullptr)));
    return engine;
}
} // namespace

float random(float begin, float end)
{
    KB_ASSERT(begin <= end, "begin <= end");
    if (begin == end)
        return begin;
    // The standard distribution is half-open; widening it by one ulp includes `end`.
    std::uniform_real_distribution<float> distribution(
        begin, std::nextafter(end, std::numeric_limits<float>::max()));
    return std::min(distribution(generator()), end);
}

int random(int begin, int end)
{
    KB_ASSERT(begin <= end, "begin <= end");
    std::uniform_int_distribution<int> distribution(begin, end);
    return distribution(generator());
}

void reseedRandom(unsigned seed)
{
    generator().seed(seed);
}

void reseedRandomFromTime()
{
    generator().seed(static_cast<unsigned>(std::time(nullptr)));
}
} // namespace kb
