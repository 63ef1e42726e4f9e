#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

/// The pieces of the replay file: little-endian numbers of a fixed size, LEB128 varints (7 bits a byte,
/// least significant first, the high bit set on every byte but the last) and float bit patterns.
namespace replaybytes
{
std::uint32_t floatBits(float value);
float floatFromBits(std::uint32_t bits);

/// Signed to unsigned so that small magnitudes of either sign give small varints: 0, -1, 1, -2 ... become
/// 0, 1, 2, 3 ...
std::uint32_t zigzag(std::int32_t value);
std::int32_t unzigzag(std::uint32_t value);

class ByteWriter
{
public:
    void fixed(std::uint64_t value, unsigned size);
    void varint(std::uint64_t value);
    void bytes(std::string_view bytes) { m_bytes.append(bytes); }

    std::string& text() { return m_bytes; }

private:
    std::string m_bytes;
};

/// Reads from a buffer that must outlive it; never past its end. A read that does not fit returns false
/// and leaves the position where it was.
class ByteReader
{
public:
    explicit ByteReader(std::string_view bytes) : m_bytes(bytes) {}

    bool fixed(std::uint64_t& value, unsigned size);
    /// False also for a varint of more than 64 bits.
    bool varint(std::uint64_t& value);
    bool bytes(std::string_view& bytes, std::size_t size);

    std::size_t left() const { return m_bytes.size() - m_position; }
    std::size_t position() const { return m_position; }

private:
    std::string_view m_bytes;
    std::size_t m_position = 0;
};
} // namespace replaybytes
