#pragma once

#include "Runs/Difficulty.hpp"
#include "Runs/RunTally.hpp"

#include <json/value.h>

#include <bitset>
#include <string>

/// The player's records, for each difficulty on its own: the best wave, the longest time, the most enemies
/// destroyed and the most bosses beaten, each kept on its own (they may come from different runs). They live
/// in "records.cfg" beside the settings file, a JSON document in the settings' format with an object of the
/// four figures under each difficulty's name ("Standard", "Gentle"), read once when the level is built and
/// written whenever a game that was played live ends with a record beaten.
///
/// The file is the player's: a missing, unopenable or empty one gives no records; one that is not JSON, or
/// not an object, is kept beside it as "records.cfg.unreadable" (never over an earlier copy), reported and
/// replaced at once by the records that can still be read from it, without guessing; a value that is not a
/// whole number from 0 up to the largest int (or a difficulty's member that is not an object) is reported
/// once and counts as no record; members of other names stay as they are. The four figures at the top level,
/// as a game before the difficulties wrote them, are Standard's (where Standard's object holds one too, the
/// better of the two counts), and the next write moves them into Standard's object. Loading first removes
/// what a save killed before it ended left behind.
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

    /// The keys of a difficulty's object, by Figure.
    static const char* const Keys[FigureCount];

    /// "records.cfg" in the folder of `settingsFile`.
    static std::string fileBeside(const std::string& settingsFile);

    /// Reads the records from `fileName`, which later writes go to.
    void load(const std::string& fileName);
    /// The figures of `run`, played in `difficulty`, that are better than that difficulty's records; none
    /// for a run shorter than a second.
    Beaten beatenBy(const RunFigures& run, Difficulty difficulty) const;
    /// Raises the records of `difficulty` that `run` beat and, if any, writes the file at once; the other
    /// difficulty's stay. A run shorter than a second changes nothing. False when the file could not be
    /// written: reported (once, until a write succeeds again); the records in memory are raised all the same
    /// and the game goes on.
    bool submit(const RunFigures& run, Difficulty difficulty);

    /// The records of `difficulty`; all zero while no run in it has set one.
    const RunFigures& best(Difficulty difficulty) const { return m_best[static_cast<int>(difficulty)]; }
    const std::string& fileName() const { return m_fileName; }

private:
    RunFigures& bestOf(Difficulty difficulty) { return m_best[static_cast<int>(difficulty)]; }
    /// Each difficulty's object, then the figures a game before the difficulties left at the top level.
    void readFigures();
    /// The figures in `object` (a difficulty's, or the document itself) into `best`, keeping the better of
    /// each; `of` names the object in reports ("" for the top level).
    void readFiguresOf(Json::Value& object, const std::string& of, RunFigures& best);
    /// `difficulty`'s records into its object; the first write moves the top-level figures into Standard's.
    void putFigures(Difficulty difficulty);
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
    /// By difficulty.
    RunFigures m_best[difficulty::Count];
    /// The last write failed and was reported.
    bool m_writeFailed = false;
};
