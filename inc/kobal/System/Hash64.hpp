#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kb
{
/// A fast 64-bit hash of a stream of bytes, for telling files apart (a replay's checksum, the hash of the
/// game's data), not for security. Values are stored in files: they are the same on every platform and in
/// every build, and must never change. Changing a single 8-byte word of the input always changes the value
/// (every round is a bijection of the state); the length is part of it, so "a" and "a\0" differ too.
class Hash64
{
public:
    Hash64& add(const void* data, std::size_t size);
    Hash64& add(std::string_view bytes) { return add(bytes.data(), bytes.size()); }
    /// Adds the value as 8 bytes, least significant first.
    Hash64& addNumber(std::uint64_t value);

    /// The hash of everything added so far; adding may go on afterwards.
    std::uint64_t value() const;

private:
    void addWord(std::uint64_t word);

    std::uint64_t m_state = 0x27D4EB2F165667C5ull;
    std::uint64_t m_length = 0;    ///< bytes added, in total
    unsigned char m_pending[8]{};  ///< the bytes of a word not yet complete
    std::size_t m_pendingSize = 0; ///< 0 ... 7
};

/// The hash of one buffer.
std::uint64_t hash64(std::string_view bytes);
} // namespace kb
