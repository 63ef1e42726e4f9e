// Fuzzes the records file: each input is written as records.cfg in the scratch folder and loaded, then a run
// that beats some of the records of one difficulty (which difficulty, which records and by how much, the
// input's hash picks) is submitted. Loading must give records the game can hold and leave the file as it
// was, unless the file is no JSON object: then it is first kept aside as it was, and what was put in its
// place loads without a report as the same records. The run must beat exactly the records of its difficulty
// it is better in and leave the other difficulty's as they were; the file it writes must load again,
// without a report, as the same records, and keep every other member the input's object held (all but
// those the loader leaves out as unsavable, and the records: the top-level figures of a game before the
// difficulties move into Standard's object, and a difficulty's member that is no object becomes one).
#include "FuzzSupport.hpp"
#include "Runs/Records.hpp"
#include "support/SameJson.hpp"

#include <kobal/System/Hash64.hpp>
#include <kobal/System/JsonFile.hpp>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <sstream>

namespace
{
constexpr int RunFigures::*Fields[Records::FigureCount] = {&RunFigures::wave, &RunFigures::seconds,
                                                           &RunFigures::destroyed, &RunFigures::bosses};

std::string recordsPath;

bool sameFigures(const RunFigures& a, const RunFigures& b)
{
    for (const auto field : Fields)
    {
        if (a.*field != b.*field)
            return false;
    }
    return true;
}

using Bests = std::array<RunFigures, difficulty::Count>;

Bests bestsOf(const Records& records)
{
    Bests bests;
    for (const Difficulty difficulty : difficulty::All)
        bests[static_cast<std::size_t>(difficulty)] = records.best(difficulty);
    return bests;
}

bool sameBests(const Bests& a, const Bests& b)
{
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!sameFigures(a[i], b[i]))
            return false;
    return true;
}

std::string shown(const RunFigures& figures)
{
    std::string text;
    for (int i = 0; i < Records::FigureCount; ++i)
        text += std::string(i ? ", " : "") + Records::Keys[i] + " " + std::to_string(figures.*Fields[i]);
    return text;
}

std::string shown(const Bests& bests)
{
    std::string text;
    for (const Difficulty difficulty : difficulty::All)
        text += std::string(difficulty::name(difficulty)) + ": " +
                shown(bests[static_cast<std::size_t>(difficulty)]) + "; ";
    return text;
}

// The document without the records: the top-level figures, the figures in each difficulty's object, and
// the objects that are then empty or were none.
void removeRecords(Json::Value& document)
{
    for (const char* key : Records::Keys)
        document.removeMember(key);
    for (const Difficulty difficulty : difficulty::All)
    {
        const char* name = difficulty::name(difficulty);
        if (!document.isMember(name))
            continue;
        Json::Value& object = document[name];
        if (object.isObject())
            for (const char* key : Records::Keys)
                object.removeMember(key);
        if (!object.isObject() || object.empty())
            document.removeMember(name);
    }
}

// The figures are ints: none can lie above the largest int, so only a negative one breaks the promise.
void checkHoldable(const RunFigures& best, const char* when)
{
    for (const auto field : Fields)
    {
        if (best.*field < 0)
            fuzz::fail(std::string(when) + " gave a record below zero: " + shown(best));
    }
}

// Better than `best` in the records the low four bits of `hash` pick (all four when they pick none): by one,
// up to the largest int, or by an amount drawn from the hash, as the next bits say. A record at the largest
// int cannot be beaten. A run needs a second to count: with no time record yet, the run beats that too.
RunFigures challenger(const RunFigures& best, std::uint64_t hash)
{
    const std::uint64_t picked = (hash & 15) ? (hash & 15) : 15;
    const std::uint64_t drawn = hash >> 16;
    RunFigures run = best;
    for (int i = 0; i < Records::FigureCount; ++i)
    {
        const int record = best.*Fields[i];
        const auto room = static_cast<std::uint64_t>(INT_MAX - record);
        if (!((picked >> i) & 1) || room == 0)
            continue;
        switch ((hash >> (4 + 2 * i)) & 3)
        {
        case 0:
            run.*Fields[i] = record + 1;
            break;
        case 1:
            run.*Fields[i] = INT_MAX;
            break;
        default:
            run.*Fields[i] = record + 1 + static_cast<int>(drawn % room);
        }
    }
    if (run.seconds == 0)
        run.seconds = 1;
    return run;
}

// The members of other names than the records' that the input's object holds, but those the loader leaves
// out as unsavable; none when the input is no JSON object (the loader starts over empty).
Json::Value otherMembers(const std::string& input)
{
    Json::Value document;
    std::istringstream stream(input);
    if (!kb::jsonfile::parse(stream, document) || !document.isObject())
        return Json::Value(Json::objectValue);
    kb::jsonfile::dropUnsavable(document, "the input");
    removeRecords(document);
    return document;
}

void checkWritten(const Bests& bests, const Json::Value& others)
{
    const std::string written = fuzz::readFile(recordsPath);
    const std::size_t reportsBefore = fuzz::reportCount();
    Records fresh;
    fresh.load(recordsPath);
    if (fuzz::reportCount() != reportsBefore)
        fuzz::fail("the file written loads with a report:\n" + written);
    if (!sameBests(bestsOf(fresh), bests))
        fuzz::fail("the file written loads as " + shown(bestsOf(fresh)) + " in place of " + shown(bests) +
                   ":\n" + written);

    Json::Value document;
    std::istringstream stream(written);
    if (!kb::jsonfile::parse(stream, document) || !document.isObject())
        fuzz::fail("the file written is no JSON object:\n" + written);
    removeRecords(document);
    if (!test::sameJson(document, others))
        fuzz::fail("the other members\n" + kb::jsonfile::styledText(others) + "were written as\n" +
                   kb::jsonfile::styledText(document) + "in the file\n" + written);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::setUp(false);
    recordsPath = fuzz::scratchPath("records.cfg");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string keptAside = recordsPath + ".unreadable";
    std::filesystem::remove(keptAside); // the last input's, so that every input gets the same name
    fuzz::writeFile(recordsPath, data, size);
    Records records;
    records.load(recordsPath);
    for (const Difficulty difficulty : difficulty::All)
        checkHoldable(records.best(difficulty), "loading the input");
    const std::string loaded = fuzz::readFile(recordsPath);
    if (loaded != input)
    {
        if (!std::filesystem::exists(keptAside) || fuzz::readFile(keptAside) != input)
            fuzz::fail("loading changed the file without keeping it aside as it was");
        checkWritten(bestsOf(records), Json::Value(Json::objectValue));
    }

    const std::uint64_t hash = kb::hash64(input);
    const Difficulty difficulty = (hash >> 12) & 1 ? Difficulty::Gentle : Difficulty::Standard;
    const Bests before = bestsOf(records);
    const RunFigures& best = before[static_cast<std::size_t>(difficulty)];
    const RunFigures run = challenger(best, hash);
    Records::Beaten beaten;
    Bests raised = before;
    for (int i = 0; i < Records::FigureCount; ++i)
    {
        beaten[static_cast<std::size_t>(i)] = run.*Fields[i] > best.*Fields[i];
        raised[static_cast<std::size_t>(difficulty)].*Fields[i] = std::max(run.*Fields[i], best.*Fields[i]);
    }
    if (records.beatenBy(run, difficulty) != beaten)
        fuzz::fail("the run " + shown(run) + " in " + difficulty::name(difficulty) +
                   " is not taken to beat just the records it is better in: " + shown(before));
    if (!records.submit(run, difficulty))
        fuzz::fail("the records could not be written");
    if (!sameBests(bestsOf(records), raised))
        fuzz::fail("the run " + shown(run) + " in " + difficulty::name(difficulty) + " raised " +
                   shown(before) + " to " + shown(bestsOf(records)));
    if (records.beatenBy(run, difficulty).any())
        fuzz::fail("the run submitted still beats the records");

    if (beaten.none())
    {
        // Every record it picked was at the largest int already.
        if (fuzz::readFile(recordsPath) != loaded)
            fuzz::fail("a run that beat no record wrote the file");
        return 0;
    }
    checkWritten(bestsOf(records), otherMembers(input));
    return 0;
}
