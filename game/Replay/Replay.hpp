#pragma once

#include "Controls/StepActions.hpp"
#include "Runs/Difficulty.hpp"

#include <cstdint>
#include <string>
#include <vector>

/// A recorded game. The simulation steps at a fixed 60 steps a second from the player's actions and from
/// numbers drawn from one seeded generator; a replay keeps what that depends on (the game's version, its
/// data, the seed) and the actions of every step, so that playing them again gives the same game, and a
/// digest of the game's state every second, which proves that it does. ReplayFile.hpp reads and writes it.
///
/// Each struct lists its fields in the order the file stores them.

/// The format of the replay file this game writes. It reads this one and every earlier one, from
/// OldestReplayFormat on: 1 has no difficulty (its runs were all Standard's), 2 adds it to the header.
inline constexpr std::uint16_t ReplayFormat = 2;
inline constexpr std::uint16_t OldestReplayFormat = 1;

/// How many steps the game makes in a second, and so how many steps each digest covers.
inline constexpr std::uint32_t StepsPerDigest = 60;

/// The longest run a replay holds: a day of play (about 100 MB of actions in memory). A recorder stops
/// there; a file that claims more is refused before anything is allocated for it.
inline constexpr std::uint32_t MaxReplaySteps = 24 * 3600 * StepsPerDigest;

/// Why a recorded game ended.
enum class RunEnd : std::uint8_t
{
    ShipDestroyed, ///< the player's ship was destroyed
    LeftGame,      ///< the player went back to the main menu
    ClosedGame     ///< the game was closed during the run
};

/// What the game was when the run was recorded, and how long the run is.
struct ReplayHeader
{
    /// The format it is written in. A file of an earlier format reads as this one, what that format
    /// lacks taking its default, so that every replay in memory writes back as it reads.
    std::uint16_t format = ReplayFormat;
    std::string gameVersion;    ///< "0.1 (Linux x86-64)": gameBuild() of the recording game
    std::uint64_t dataHash = 0; ///< of the game's data/ (DataHash.hpp)
    std::uint64_t seed = 0;     ///< of the game's random numbers
    std::uint32_t steps = 0;    ///< simulation steps of 1/60 s; at most MaxReplaySteps
    RunEnd end = RunEnd::ShipDestroyed;
    /// The game's, which its playback takes: the same steps give another game in another difficulty.
    /// Standard in a file of format 1.
    Difficulty difficulty = Difficulty::Standard;
};

/// How the run went, for lists of replays.
struct ReplaySummary
{
    std::uint32_t wave = 0; ///< the wave reached
    std::uint32_t secondsSurvived = 0;
    std::uint32_t enemiesDestroyed = 0;
    std::uint32_t bossesBeaten = 0;
};

struct Replay
{
    ReplayHeader header;
    ReplaySummary summary;
    /// One per step, header.steps of them; empty when only the header was read.
    std::vector<StepActions> actions;
    /// The game's state digest after every StepsPerDigest steps: header.steps / StepsPerDigest of them (a
    /// last, shorter second has none); empty when only the header was read.
    std::vector<std::uint64_t> digests;
};

bool operator==(const ReplayHeader& a, const ReplayHeader& b);
bool operator==(const ReplaySummary& a, const ReplaySummary& b);
bool operator==(const Replay& a, const Replay& b);
