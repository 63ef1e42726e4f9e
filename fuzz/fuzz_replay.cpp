// Fuzzes the replay loader. Each input is read as a replay file twice: as it is, and sealed, with the size
// and checksum that its bytes would have (else nearly every input would stop at the checksum). Whatever
// reads must say why when it refuses, in one line; the header read alone must be the whole file's; and a
// replay that reads must write a file that reads back the same, bit for bit, and is written the same again.
#include "FuzzSupport.hpp"

#include "Replay/ReplayFile.hpp"

#include <kobal/System/Hash64.hpp>

#include <string_view>

namespace
{
std::string inputPath;

// The size field follows the 16 bytes of the magic and 2 of the format.
constexpr std::size_t SizeAt = 18;
constexpr std::size_t ChecksumSize = 8;

std::string sealed(std::string bytes)
{
    for (std::size_t i = 0; i < 4; ++i)
        bytes[SizeAt + i] = static_cast<char>((bytes.size() >> (8 * i)) & 0xFF);
    const std::uint64_t checksum = kb::hash64(std::string_view(bytes).substr(0, bytes.size() - ChecksumSize));
    for (std::size_t i = 0; i < ChecksumSize; ++i)
        bytes[bytes.size() - ChecksumSize + i] = static_cast<char>((checksum >> (8 * i)) & 0xFF);
    return bytes;
}

void checkRefusal(bool read, const std::string& reason)
{
    if (!read && (reason.empty() || reason.find('\n') != std::string::npos))
        fuzz::fail("a refusal without a reason of one line: '" + reason + "'");
}

void checkRoundTrip(const Replay& replay)
{
    const std::string written = encodeReplay(replay);
    Replay back;
    std::string reason;
    if (!decodeReplay(written, ReplayParts::All, back, reason))
        fuzz::fail("a replay that was read does not read back once written: " + reason);
    if (!(back == replay))
        fuzz::fail("a replay that was read reads back otherwise once written");
    if (encodeReplay(back) != written)
        fuzz::fail("a replay read back is written otherwise");
}

void check(std::string_view bytes)
{
    Replay all, header;
    std::string allReason, headerReason;
    const bool readAll = decodeReplay(bytes, ReplayParts::All, all, allReason);
    const bool readHeader = decodeReplay(bytes, ReplayParts::Header, header, headerReason);
    checkRefusal(readAll, allReason);
    checkRefusal(readHeader, headerReason);
    if (readAll && !readHeader)
        fuzz::fail("the whole file reads but its header alone does not: " + headerReason);
    if (readAll && (!(header.header == all.header) || !(header.summary == all.summary)))
        fuzz::fail("the header read alone differs from the whole file's");
    if (readHeader && (!header.actions.empty() || !header.digests.empty()))
        fuzz::fail("reading the header alone read more");
    if (readAll &&
        (all.actions.size() != all.header.steps || all.digests.size() != all.header.steps / StepsPerDigest))
        fuzz::fail("the actions or digests are not as many as the header says");
    if (readAll)
        checkRoundTrip(all);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::setUp(false);
    inputPath = fuzz::scratchPath("input.replay");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    check(bytes);
    if (size >= SizeAt + 4 + ChecksumSize)
        check(sealed(std::string(bytes)));

    // The file as the game opens it reads as its bytes do.
    fuzz::writeFile(inputPath, data, size);
    Replay fromFile, fromBytes;
    std::string fileReason, bytesReason;
    const bool readFile = loadReplay(inputPath, ReplayParts::All, fromFile, fileReason);
    const bool readBytes = decodeReplay(bytes, ReplayParts::All, fromBytes, bytesReason);
    if (readFile != readBytes || fileReason != bytesReason || !(fromFile == fromBytes))
        fuzz::fail("the file reads otherwise than its bytes: " + fileReason + " against " + bytesReason);
    return 0;
}
