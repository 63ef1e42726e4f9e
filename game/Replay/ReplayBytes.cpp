/*
 * Turns numbers into bytes and back: fixed-size numbers with the lowest byte first, varints of
 * seven bits a byte, floats as their raw bits. The writer appends; the reader moves its position
 * only when a read succeeds, so a failed one leaves both the position and the caller's value as
 * they were.
 */
#include "Replay/ReplayBytes.hpp"

#include <kobal/System/Assert.hpp>

#include <cstring>

namespace replaybytes
{
std::uint32_t floatBits(float value)
{
    std::uint32_t bits;
    // Copies the bits unchanged, so that -0 and NaN survive; a cast would convert the value.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float floatFromBits(std::uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Puts the sign in the lowest bit, so that small differences of either sign make short varints: 0,
// -1, 1, -2 become 0, 1, 2, 3.
std::uint32_t zigzag(std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    return (bits << 1) ^ (value < 0 ? 0xFFFFFFFFu : 0u);
}

std::int32_t unzigzag(std::uint32_t value)
{
    return static_cast<std::int32_t>((value >> 1) ^ (0u - (value & 1u)));
}

void ByteWriter::fixed(std::uint64_t value, unsigned size)
{
    KB_ASSERT(size <= 8, "a fixed-size number has at most 8 bytes");
    for (unsigned i = 0; i < size; ++i, value >>= 8)
        m_bytes.push_back(static_cast<char>(value & 0xFF));
}

void ByteWriter::varint(std::uint64_t value)
{
    // The high bit says that more follows: 300 becomes AC 02, its low seven bits (2C) with that
    // bit set, then 300 >> 7 = 2.
    for (; value >= 0x80; value >>= 7)
        m_bytes.push_back(static_cast<char>((value & 0x7F) | 0x80));
    m_bytes.push_back(static_cast<char>(value));
}

bool ByteReader::fixed(std::uint64_t& value, unsigned size)
{
    KB_ASSERT(size <= 8, "a fixed-size number has at most 8 bytes");
    if (left() < size)
        return false;
    value = 0;
    for (unsigned i = size; i-- > 0;)
        value = (value << 8) | static_cast<unsigned char>(m_bytes[m_position + i]);
    m_position += size;
    return true;
}

bool ByteReader::varint(std::uint64_t& value)
{
    std::uint64_t result = 0;
    for (std::size_t i = 0, shift = 0; m_position + i < m_bytes.size(); ++i, shift += 7)
    {
        const auto byte = static_cast<unsigned char>(m_bytes[m_position + i]);
        // The tenth byte holds the 64th bit alone.
        if (shift == 63 && byte > 1)
            return false;
        result |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
        {
            value = result;
            m_position += i + 1;
            return true;
        }
    }
    // The bytes ended before one with a clear high bit.
    return false;
}

bool ByteReader::bytes(std::string_view& bytes, std::size_t size)
{
    if (left() < size)
        return false;
    bytes = m_bytes.substr(m_position, size);
    m_position += size;
    return true;
}
} // namespace replaybytes
