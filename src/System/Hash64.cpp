/*
 * Hashes a stream of bytes in little-endian words of eight. Bytes that do not fill a word wait in
 * m_pending for the next add, so the result depends on the bytes and not on how the calls divide
 * them. value() finishes on a copy of the state, so adding may go on afterwards.
 */
#include <kobal/System/Hash64.hpp>

#include <algorithm>
#include <cstring>

namespace kb
{
namespace
{
// The primes of xxHash64, whose round and final mix these are.
constexpr std::uint64_t Prime1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t Prime2 = 0xC2B2AE3D27D4EB4Full;
constexpr std::uint64_t Prime3 = 0x165667B19E3779F9ull;

constexpr std::uint64_t rotateLeft(std::uint64_t value, unsigned bits)
{
    // Needs bits from 1 to 63: a shift by 64 is undefined.
    return (value << bits) | (value >> (64 - bits));
}

// Assembled byte by byte, so that the value does not depend on the machine's byte order (compilers make it
// one load on little-endian machines).
std::uint64_t littleEndianWord(const unsigned char* bytes)
{
    std::uint64_t word = 0;
    for (int i = 7; i >= 0; --i)
        word = (word << 8) | bytes[i];
    return word;
}
} // namespace

Hash64& Hash64::add(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    m_length += size;
    if (m_pendingSize > 0)
    {
        // With 5 bytes waiting and 10 arriving, 3 complete the word and the other 7 wait in turn.
        const std::size_t taken = std::min(size, 8 - m_pendingSize);
        std::memcpy(m_pending + m_pendingSize, bytes, taken);
        m_pendingSize += taken;
        bytes += taken;
        size -= taken;
        if (m_pendingSize < 8)
            return *this;
        addWord(littleEndianWord(m_pending));
        m_pendingSize = 0;
    }
    for (; size >= 8; bytes += 8, size -= 8)
        addWord(littleEndianWord(bytes));
    std::memcpy(m_pending, bytes, size);
    m_pendingSize = size;
    return *this;
}

Hash64& Hash64::addNumber(std::uint64_t value)
{
    // Lowest byte first, so that a number hashes alike on every machine.
    unsigned char bytes[8];
    for (unsigned char& byte : bytes)
    {
        byte = static_cast<unsigned char>(value & 0xFF);
        value >>= 8;
    }
    return add(bytes, sizeof bytes);
}

std::uint64_t Hash64::value() const
{
    std::uint64_t state = m_state;
    if (m_pendingSize > 0)
    {
        // Padded with zeros; the length mixed in below tells the padding from real zero bytes.
        unsigned char last[8]{};
        std::memcpy(last, m_pending, m_pendingSize);
        state = rotateLeft(state + littleEndianWord(last) * Prime2, 31) * Prime1;
    }
    state ^= m_length * Prime3;
    state ^= state >> 33;
    state *= Prime2;
    state ^= state >> 29;
    state *= Prime3;
    state ^= state >> 32;
    return state;
}

void Hash64::addWord(std::uint64_t word)
{
    m_state = rotateLeft(m_state + word * Prime2, 31) * Prime1;
}

std::uint64_t hash64(std::string_view bytes)
{
    return Hash64().add(bytes).value();
}
} // namespace kb
