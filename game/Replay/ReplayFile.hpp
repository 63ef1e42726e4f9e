#pragma once

#include "Replay/Replay.hpp"

#include <cstdint>
#include <string>
#include <string_view>

/// The replay file. All numbers are little-endian; varints are LEB128. In the order of the file:
/// - the magic "ORVANE-REPLAY\r\n\x1a" (16 bytes: the line end and the end-of-file byte show a transfer that
///   took it for text), the format (2 bytes), the whole file's size (4 bytes);
/// - the header: the game's version (a varint length, at most 32, and its bytes), the data hash and the
///   seed (8 bytes each), the number of steps (a varint), why the run ended (1 byte), the difficulty (1 byte:
///   0 Standard, 1 Gentle; from format 2 on, a file of format 1 being Standard's);
/// - the summary: wave, seconds, enemies and bosses (a varint each);
/// - the actions, only where they change (ActionStream.hpp);
/// - the digests, 8 bytes each, header.steps / StepsPerDigest of them;
/// - a checksum of everything before it: kb::hash64, 8 bytes.
/// A busy 30-minute fight takes about 400 KB at the keyboard and mouse, 575 KB with a pad
/// (bench/ReplayBench.cpp).

/// What loadReplay reads: the header and summary alone (for lists of replays: nothing is allocated for the
/// steps), or everything.
enum class ReplayParts
{
    Header,
    All
};

/// The file's bytes, in ReplayFormat (which header.format is); actions and digests as many as the header
/// says.
std::string encodeReplay(const Replay& replay);

/// Writes the replay to `path` (UTF-8) through kb::platform::replaceFile, so that a crash leaves the
/// complete old file or the complete new one, making its folder first when needed. False, with `problem`
/// the player's one line, when it cannot.
bool writeReplay(const Replay& replay, const std::string& path, std::string& problem);
/// The same, reporting the problem.
bool saveReplay(const Replay& replay, const std::string& path);

/// Reads a replay from `bytes`, of any format from OldestReplayFormat to ReplayFormat, into the current
/// format. False when they are no replay this game can read, with `reason` the
/// player's one line on why: empty, cut short, not a replay, a format this game does not read, damaged
/// (the checksum, a count that does not fit the file, an action beyond the steps), bytes past the end.
/// Other game versions and data are read as they are: compatible() tells. On failure `replay` is
/// untouched. Never reads outside `bytes`, and allocates for no more steps than the file has digests for.
bool decodeReplay(std::string_view bytes, ReplayParts what, Replay& replay, std::string& reason);

/// Reads the replay file at `path` (UTF-8) as decodeReplay does; also false, with `reason` saying which,
/// when the file does not exist, is a folder, is no regular file (a pipe or a device, never opened), may not
/// be read by this user, cannot be read, or is far larger than any replay. Reports nothing: the caller
/// tells the player.
bool loadReplay(const std::string& path, ReplayParts what, Replay& replay, std::string& reason);

/// What a replay must have been recorded with to play back as it was.
struct RecordingGame
{
    std::string version;        ///< gameBuild()
    std::uint64_t dataHash = 0; ///< datahash::current()
};

/// The running game: its version and data.
RecordingGame runningGame();

/// Whether a replay of `header` plays back in `game`; when not, `reason` says why, in one line for the
/// player ("This replay was recorded with Orvane 0.1 and other game data.").
bool compatible(const ReplayHeader& header, const RecordingGame& game, std::string& reason);
/// Against the running game.
bool compatible(const ReplayHeader& header, std::string& reason);
