#pragma once

#include "Runs/RunTally.hpp"

#include <json/value.h>

#include <bitset>
#include <string>

/// The player's records: the best wave, the longest time, the most enemies destroyed and the most bosses
/// beaten, each kept on its own (they may come from different runs). They live in "records.cfg" beside
/// the settings file, a JSON document in the settings' format, read once when the level is built and
/// written whenever a game that was played live ends with a record beaten.
///
/// The file is the player's: a missing, unopenable or empty one gives no records; one that is not JSON, or
/// not an object, is kept beside it as "records.cfg.unreadable" (never over an earlier copy), reported and
/// replaced at once by the records that can still be read from it, without guessing; a value that is not a
/// whole number from 0 up to the largest int is reported once and counts as no record; members of other names
/// stay as they are. Loading first removes what a save killed before it ended left behind.
class Records
{
public:
    enum Figure
    {
        Wave,
        Time,
        Destroyed,
        Bosses,
        FigureCount
    };
    /// One flag per Figure.
    using Beaten = std::bitset<FigureCount>;

    /// The file's keys, by Figure.
    static const char* const Keys[FigureCount];

    /// "records.cfg" in the folder of `settingsFile`.
    static std::string fileBeside(const std::string& settingsFile);

    /// Reads the records from `fileName`, which later writes go to.
    void load(const std::string& fileName);
    /// The figures of `run` that are better than the records; none for a run shorter than a second.
    Beaten beatenBy(const RunFigures& run) const;
    /// Raises the records that `run` beat and, if any, writes the file at once. A run shorter than a second
    /// changes nothing. False when the file could not be written: reported (once, until a write succeeds
    /// again); the records in memory are raised all the same and the game goes on.
    bool submit(const RunFigures& run);

    /// All zero while no run has set a record.
    const RunFigures& best() const { return m_best; }
    const std::string& fileName() const { return m_fileName; }

private:
    void readFigures();
    /// Reports `trouble` ("Parse error in ") at `level`, keeps the file aside and starts over with the
    /// records that can still be read from its `text` (each whole, complete number under a key that stands
    /// once), writing them at once.
    void startOverFrom(const char* trouble, unsigned level, const std::string& text);
    bool save();
    /// Where reports say the trouble is: "records file '...'".
    std::string where() const;

    std::string m_fileName;
    /// Everything the file held, other members too; always an object.
    Json::Value m_document{Json::objectValue};
    RunFigures m_best;
    /// The last write failed and was reported.
    bool m_writeFailed = false;
};
