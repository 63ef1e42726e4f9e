/*
 * Turns a replay into the bytes of its file and back, and tells whether a given game can play it.
 * Writing lays the parts out in order, then fills in the total size and appends a checksum over
 * what came before. Reading works in stages that rely on each other: the kind and size of the file
 * on disk, the frame with its checksum, the header and summary, the number of digests, and only
 * then the steps. The inner readers describe a problem as a fragment of a sentence, which
 * decodeReplay makes into the player's line.
 */
#include "Replay/ReplayFile.hpp"

#include "Replay/ActionStream.hpp"
#include "Replay/DataHash.hpp"
#include "Replay/GameVersion.hpp"
#include "Replay/ReplayBytes.hpp"

#include <kobal/System/Assert.hpp>
#include <kobal/System/Hash64.hpp>
#include <kobal/System/Log.hpp>
#include <kobal/System/Platform.hpp>

#include <cerrno>
#include <filesystem>
#include <fstream>

using replaybytes::ByteReader;
using replaybytes::ByteWriter;

namespace
{
// The length is given by hand and must match the literal: 13 characters of text, the line end's
// two and the end-of-file byte make 16. One more would take in the terminating null.
constexpr std::string_view Magic("ORVANE-REPLAY\r\n\x1a", 16);
// 16 + 2 = 18, just behind the format: encodeReplay goes back to this place to fill in the size.
constexpr std::size_t SizeAt = Magic.size() + 2;
// 18 + 4 = 22, where the header begins.
constexpr std::size_t PrologueSize = SizeAt + 4;
constexpr std::size_t ChecksumSize = 8;
constexpr std::size_t DigestSize = 8;
constexpr std::size_t MaxVersionSize = 32;

// The difficulty's byte in the file, for ever: the enum's order may change, the files already written do not.
static_assert(static_cast<int>(Difficulty::Standard) == 0 && static_cast<int>(Difficulty::Gentle) == 1,
              "the difficulty's byte in the file is its value");
// The highest byte readHeader accepts. A difficulty added after Gentle must move this too, or
// files that carry it are refused as damaged.
constexpr std::uint64_t LastDifficulty = static_cast<std::uint64_t>(Difficulty::Gentle);

// The largest file a day of play can make: a header and summary of 80 bytes at most, then in every step a
// record of everything (two bytes of changes, three of gap, three floats of five bytes). Anything larger is
// refused before it is read.
constexpr std::size_t MaxRecordSize = 2 + 3 + 3 * 5;
// 134,217,728 bytes, well within what the file's 4-byte size field can hold.
constexpr std::size_t MaxFileSize = 128u << 20;
// The 80 bytes break down so: a header of 1 + 32 for the version, 16 for data hash and seed, at
// most 5 for the steps and 2 for end and difficulty is 56, and a summary of four varints of at
// most 5 bytes each adds 20, which makes 76.
static_assert(PrologueSize + 80 + MaxReplaySteps * MaxRecordSize +
                      MaxReplaySteps / StepsPerDigest * DigestSize + ChecksumSize <
                  MaxFileSize,
              "every replay the game may write can be read back");

std::string bytesText(std::uint64_t count)
{
    return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

// Takes a fragment without capital or full stop: "the header is cut short" becomes "The file is
// damaged: the header is cut short."
std::string damaged(const std::string& what)
{
    return "The file is damaged: " + what + ".";
}

// Returns false so that a check can set its reason and leave in one statement.
bool fail(std::string& reason, const std::string& text)
{
    reason = text;
    return false;
}

// A version is shown to the player in a line of text.
bool isPrintable(std::string_view text)
{
    // Bytes from 0x80 up are refused whether char is signed or not: as signed they are negative
    // and below 0x20, as unsigned they are above 0x7E. An empty text passes.
    for (const char c : text)
        if (c < 0x20 || c > 0x7E)
            return false;
    return true;
}

// readHeader reads these fields in the same order and sizes. Files already written depend on them,
// so a change here needs a new ReplayFormat and a branch for the old one in readHeader, as the
// difficulty has.
void writeHeader(const ReplayHeader& header, ByteWriter& out)
{
    out.varint(header.gameVersion.size());
    out.bytes(header.gameVersion);
    out.fixed(header.dataHash, 8);
    out.fixed(header.seed, 8);
    out.varint(header.steps);
    out.fixed(static_cast<std::uint8_t>(header.end), 1);
    out.fixed(static_cast<std::uint8_t>(header.difficulty), 1);
}

// The order is the file's: readSummary fills the same four numbers in the same sequence.
void writeSummary(const ReplaySummary& summary, ByteWriter& out)
{
    for (const std::uint32_t number :
         {summary.wave, summary.secondsSurvived, summary.enemiesDestroyed, summary.bossesBeaten})
        out.varint(number);
}

// "format 2", "formats 1 and 2", "formats 1 to 3".
std::string readableFormats()
{
    const std::string newest = std::to_string(ReplayFormat);
    if (OldestReplayFormat == ReplayFormat)
        return "format " + newest;
    return "formats " + std::to_string(OldestReplayFormat) +
           (ReplayFormat == OldestReplayFormat + 1 ? " and " : " to ") + newest;
}

// The magic, the format, the size and the checksum: everything that tells a damaged or foreign file
// before its contents are read. Yields the file's format and the bytes the checksum covers.
bool checkFrame(std::string_view bytes, std::uint16_t& fileFormat, std::string_view& covered,
                std::string& reason)
{
    if (bytes.empty())
        return fail(reason, "The file is empty.");
    // A file shorter than the magic is compared with as much of the magic as it has. So a file of
    // the five bytes "ORVAN" goes on to be called cut short below, while "HELLO" is called no
    // replay.
    if (bytes.substr(0, Magic.size()) != Magic.substr(0, bytes.size()))
        return fail(reason, "The file is not an Orvane replay.");
    ByteReader in(bytes);
    std::string_view magic;
    std::uint64_t format = 0, size = 0;
    // The order of the reads is the layout, and || stops at the first that does not fit.
    if (!in.bytes(magic, Magic.size()) || !in.fixed(format, 2) || !in.fixed(size, 4))
        return fail(reason, "The file is cut short: it has only " + bytesText(bytes.size()) + ".");
    // Judged before the size and the checksum, so that a replay of a newer format is named as such
    // and not as damaged.
    if (format < OldestReplayFormat || format > ReplayFormat)
        return fail(reason, "The replay is of format " + std::to_string(format) + "; this Orvane reads " +
                                readableFormats() + ".");
    fileFormat = static_cast<std::uint16_t>(format);
    // At least 22 + 8 = 30 bytes. Without this, the subtraction below could wrap round, and
    // decodeReplay could cut the prologue off a text shorter than it.
    if (size < PrologueSize + ChecksumSize)
        return fail(reason, damaged("it gives its size as " + std::to_string(size) + " bytes"));
    if (bytes.size() < size)
        return fail(reason, "The file is cut short: it has " + std::to_string(bytes.size()) + " of its " +
                                std::to_string(size) + " bytes.");
    if (bytes.size() > size)
        return fail(reason,
                    "The file goes on for " + bytesText(bytes.size() - size) + " past the replay's end.");
    // From here bytes.size() equals size, so exactly the 8 bytes of the checksum lie behind the
    // covered part and reading them cannot fail.
    covered = bytes.substr(0, size - ChecksumSize);
    std::uint64_t checksum = 0;
    ByteReader(bytes.substr(covered.size())).fixed(checksum, ChecksumSize);
    if (checksum != kb::hash64(covered))
        return fail(reason, damaged("its checksum does not match"));
    return true;
}

// A header of `fileFormat`, read into the current format.
bool readHeader(ByteReader& in, std::uint16_t fileFormat, ReplayHeader& header, std::string& problem)
{
    // The difficulty starts at 0, which the assertion above ties to Standard. A file of format 1
    // has no such byte and keeps that value.
    std::uint64_t versionSize = 0, steps = 0, end = 0, difficulty = 0;
    std::string_view version;
    if (!in.varint(versionSize))
        return fail(problem, "the header is cut short");
    // Checked before the bytes are taken, so that an absurd length is reported as what it is and
    // not as a header cut short.
    if (versionSize > MaxVersionSize)
        return fail(problem, "a game version of " + std::to_string(versionSize) + " bytes");
    if (!in.bytes(version, versionSize))
        return fail(problem, "the header is cut short");
    if (!isPrintable(version))
        return fail(problem, "a game version that is not text");
    header.gameVersion = version;
    if (!in.fixed(header.dataHash, 8) || !in.fixed(header.seed, 8) || !in.varint(steps) || !in.fixed(end, 1))
        return fail(problem, "the header is cut short");
    // The varint may hold 64 bits. The limit comes before the cast to 32, which would otherwise
    // turn a huge count into a small, plausible one.
    if (steps > MaxReplaySteps)
        return fail(problem, "a run of " + std::to_string(steps) + " steps, longer than a day");
    header.steps = static_cast<std::uint32_t>(steps);
    // Refused before the cast, so that header.end does not take a value above ClosedGame.
    if (end > static_cast<std::uint8_t>(RunEnd::ClosedGame))
        return fail(problem, "an unknown end of the run");
    header.end = static_cast<RunEnd>(end);
    // Format 1 knew one game only: the Standard one.
    if (fileFormat >= 2 && !in.fixed(difficulty, 1))
        return fail(problem, "the header is cut short");
    if (difficulty > LastDifficulty)
        return fail(problem, "an unknown difficulty");
    header.difficulty = static_cast<Difficulty>(difficulty);
    return true;
}

bool readSummary(ByteReader& in, ReplaySummary& summary, std::string& problem)
{
    for (std::uint32_t* number :
         {&summary.wave, &summary.secondsSurvived, &summary.enemiesDestroyed, &summary.bossesBeaten})
    {
        std::uint64_t value = 0;
        if (!in.varint(value))
            return fail(problem, "the summary is cut short");
        // Without this the cast would drop the high bits: 4294967297 would be read as 1.
        if (value > UINT32_MAX)
            return fail(problem, "a number of the summary beyond 32 bits");
        *number = static_cast<std::uint32_t>(value);
    }
    return true;
}

// The actions fill what lies between the summary and the digests, exactly.
bool readSteps(ByteReader& in, Replay& replay, std::string& problem)
{
    // Only whole groups of StepsPerDigest steps have a digest; the steps left over at the end have
    // none.
    const std::size_t digests = replay.header.steps / StepsPerDigest;
    std::string_view actionBytes;
    // decodeReplay has already made sure that this many digests fit into what is left, so the
    // subtraction cannot wrap. Once the actions are taken, exactly the digests' bytes remain,
    // which is why the reads below need no check.
    in.bytes(actionBytes, in.left() - digests * DigestSize);
    ByteReader actions(actionBytes);
    // The actions get a reader of their own, so that a damaged stream cannot run on into the
    // digests.
    if (!actionstream::decode(actions, replay.header.steps, replay.actions, problem))
        return false;
    if (actions.left() > 0)
        return fail(problem, "bytes between the actions and the digests");
    replay.digests.resize(digests);
    for (std::uint64_t& digest : replay.digests)
        in.fixed(digest, DigestSize);
    return true;
}

// A build made without its version (a hand-made file, a broken build) still reads as a sentence.
std::string named(const std::string& version)
{
    return version.empty() ? "an Orvane without a version" : "Orvane " + version;
}

constexpr const char* NoPermission = "No permission to read the file.";

// A fifo or a device is never opened: reading one could wait for ever, or never end.
bool readWholeFile(const std::filesystem::path& file, std::string& bytes, std::string& reason)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (error == std::errc::permission_denied)
        return fail(reason, NoPermission);
    // Asked before the general error, because status() may set the error for a missing file as
    // well.
    if (status.type() == std::filesystem::file_type::not_found)
        return fail(reason, "The file does not exist.");
    if (error)
        return fail(reason, "The file cannot be read.");
    if (status.type() == std::filesystem::file_type::directory)
        return fail(reason, "It is a folder, not a file.");
    if (status.type() != std::filesystem::file_type::regular)
        return fail(reason, "It is not a regular file, but a device, a pipe or a socket.");
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error)
        return fail(reason, "The file cannot be read.");
    // The limit comes before the allocation, which takes the size the file system gives.
    if (size > MaxFileSize)
        return fail(reason, "The file is far too large to be a replay.");
    // The stream does not say why it failed to open, so errno is asked. It is cleared first, or a
    // value left by an earlier call could pass for a missing permission.
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return fail(reason, errno == EACCES ? NoPermission : "The file cannot be read.");
    // An empty file gets through here with no bytes, and checkFrame reports it. A file that has
    // shrunk since its size was taken fails the read.
    bytes.assign(static_cast<std::size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        return fail(reason, "The file cannot be read.");
    return true;
}
} // namespace

std::string encodeReplay(const Replay& replay)
{
    const ReplayHeader& header = replay.header;
    // The assertions hold the writer to the limits the reader enforces. A replay loaded with
    // ReplayParts::Header does not meet them: its steps are counted in the header, but it has no
    // actions.
    KB_ASSERT(header.format == ReplayFormat, "a replay is written in the current format");
    KB_ASSERT(header.steps <= MaxReplaySteps, "a recorder stops at the longest replay");
    KB_ASSERT(replay.actions.size() == header.steps, "a replay has the actions of every step");
    KB_ASSERT(replay.digests.size() == header.steps / StepsPerDigest, "a replay has a digest every second");
    KB_ASSERT(header.gameVersion.size() <= MaxVersionSize && isPrintable(header.gameVersion),
              "the game's version is a short line of text");
    ByteWriter out;
    out.bytes(Magic);
    out.fixed(ReplayFormat, 2);
    out.fixed(0, 4); // the size, once known
    writeHeader(header, out);
    writeSummary(replay.summary, out);
    actionstream::encode(replay.actions, out);
    for (const std::uint64_t digest : replay.digests)
        out.fixed(digest, DigestSize);

    ByteWriter size;
    // The checksum is counted in although it is not there yet: with 1000 bytes written so far, the
    // size is 1008.
    size.fixed(out.text().size() + ChecksumSize, 4);
    out.text().replace(SizeAt, 4, size.text());
    // Last of all, since the checksum covers the size too: hashed before the size is filled in, it
    // would not match on reading.
    out.fixed(kb::hash64(out.text()), ChecksumSize);
    return std::move(out.text());
}

bool writeReplay(const Replay& replay, const std::string& path, std::string& problem)
{
    const std::string folder = std::filesystem::u8path(path).parent_path().u8string();
    // A bare file name has no parent path, and so no folder to make.
    if (!folder.empty() && !kb::platform::makePrivateFolder(folder))
    {
        problem = "Can't make the folder '" + folder + "' for the replay '" + path + "'.";
        return false;
    }
    const kb::platform::Replacement written = kb::platform::replaceFile(path, encodeReplay(replay));
    // Told apart from the other failures because the player can do something about a full disk.
    if (written.outcome == kb::platform::Replacement::DiskFull)
    {
        problem = "The disk is full: replay file '" + path + "' could not be saved.";
        return false;
    }
    if (!written)
    {
        problem = "Can't write the replay '" + path + "'.";
        return false;
    }
    return true;
}

bool saveReplay(const Replay& replay, const std::string& path)
{
    std::string problem;
    if (writeReplay(replay, path, problem))
        return true;
    kb::Log::stream << problem;
    kb::Log::flush(kb::Log::Error);
    return false;
}

bool decodeReplay(std::string_view bytes, ReplayParts what, Replay& replay, std::string& reason)
{
    std::string_view covered;
    std::uint16_t fileFormat = 0;
    if (!checkFrame(bytes, fileFormat, covered, reason))
        return false;
    ByteReader in(covered.substr(PrologueSize));
    // Filled on the side and moved into `replay` only at the end; that is what leaves the caller's
    // replay untouched on failure.
    Replay read;
    std::string problem;
    if (!readHeader(in, fileFormat, read.header, problem) || !readSummary(in, read.summary, problem))
        return fail(reason, damaged(problem));
    // Checked before anything is allocated for the steps.
    if (read.header.steps / StepsPerDigest > in.left() / DigestSize)
        return fail(reason, damaged("a run of " + std::to_string(read.header.steps) +
                                    " steps, whose digests do not fit the file"));
    // With ReplayParts::Header the actions and digests stay empty while header.steps keeps the
    // run's length. The checksum and the digest count have been checked all the same.
    if (what == ReplayParts::All && !readSteps(in, read, problem))
        return fail(reason, damaged(problem));
    replay = std::move(read);
    return true;
}

bool loadReplay(const std::string& path, ReplayParts what, Replay& replay, std::string& reason)
{
    const std::filesystem::path file = std::filesystem::u8path(path);
    std::string bytes;
    if (!readWholeFile(file, bytes, reason))
        return false;
    return decodeReplay(bytes, what, replay, reason);
}

RecordingGame runningGame()
{
    return {gameBuild(), datahash::current()};
}

bool compatible(const ReplayHeader& header, const RecordingGame& game, std::string& reason)
{
    // Either difference is enough to refuse, even other data under the same version. With both,
    // the line reads "This replay was recorded with Orvane 0.1 and other game data; this is Orvane
    // 0.2."
    const bool sameVersion = header.gameVersion == game.version;
    const bool sameData = header.dataHash == game.dataHash;
    if (sameVersion && sameData)
        return true;
    if (sameVersion)
        return fail(reason, "This replay was recorded with other game data.");
    return fail(reason, "This replay was recorded with " + named(header.gameVersion) +
                            (sameData ? "" : " and other game data") + "; this is " + named(game.version) +
                            ".");
}

bool compatible(const ReplayHeader& header, std::string& reason)
{
    return compatible(header, runningGame(), reason);
}
