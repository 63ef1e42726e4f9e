#include <kobal/System/Hash64.hpp>

#include <gtest/gtest.h>

#include <set>
#include <string>

using kb::Hash64;
using kb::hash64;

namespace
{
std::string pattern(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 37 + 11);
    return bytes;
}

// Replays store these values and compare them with the game's own: they must be the same in every build and
// on every platform (the Windows build runs this test too), now and later.
TEST(Hash64, GivesTheSameValuesEverywhere)
{
    EXPECT_EQ(hash64(""), 0xEF46DB3751D8E999u);
    EXPECT_EQ(hash64("Orvane"), 0x2E8199B2EE3ABA02u);
    EXPECT_EQ(hash64(pattern(1000)), 0x47B88F999611C292u);
    EXPECT_EQ(Hash64().addNumber(0x0102030405060708ull).value(), hash64("\x08\x07\x06\x05\x04\x03\x02\x01"));
}

// However the bytes come, in one piece or many, the value is the same.
TEST(Hash64, DoesNotDependOnHowTheBytesArrive)
{
    const std::string bytes = pattern(40);
    for (std::size_t first = 0; first <= bytes.size(); ++first)
        for (std::size_t second = first; second <= bytes.size(); second += 3)
        {
            Hash64 pieces;
            pieces.add(bytes.substr(0, first))
                .add(bytes.substr(first, second - first))
                .add(bytes.substr(second));
            ASSERT_EQ(pieces.value(), hash64(bytes)) << first << ", " << second;
        }
}

TEST(Hash64, TellsNearInputsApart)
{
    std::set<std::uint64_t> values;
    const std::string bytes = pattern(24);
    std::size_t inputs = 0;
    const auto add = [&](const std::string& input)
    {
        values.insert(hash64(input));
        ++inputs;
    };
    for (std::size_t size = 0; size <= bytes.size(); ++size)
        add(bytes.substr(0, size));
    for (std::size_t size = 1; size <= 9; ++size)
        add(std::string(size, '\0')); // the length counts, zeros too
    for (std::size_t bit = 0; bit < bytes.size() * 8; ++bit)
    {
        std::string flipped = bytes;
        flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
        add(flipped);
    }
    std::string swapped = bytes; // the bytes on both sides of a word's end
    std::swap(swapped[7], swapped[8]);
    add(swapped);
    EXPECT_EQ(values.size(), inputs);
}
} // namespace
