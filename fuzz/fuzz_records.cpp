// Fuzzes the records file: each input is written as records.cfg in the scratch folder and loaded, then a run
// that beats some of the records (which ones and by how much, the input's hash picks) is submitted.
// Loading must give records the game can hold and leave the file as it was, unless the file is no JSON
// object: then it is first kept aside as it was, and what was put in its place loads without a report as
// the same records. The run must beat exactly the
// records it is better in; the file it writes must load again, without a report, as the same records, and
// keep every other member the input's object held (all but those the loader leaves out as unsavable).
#include "FuzzSupport.hpp"
#include "Runs/Records.hpp"
#include "support/SameJson.hpp"

#include <kobal/System/Hash64.hpp>
#include <kobal/System/JsonFile.hpp>

#include <algorithm>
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

std::string shown(const RunFigures& figures)
{
    std::string text;
    for (int i = 0; i < Records::FigureCount; ++i)
        text += std::string(i ? ", " : "") + Records::Keys[i] + " " + std::to_string(figures.*Fields[i]);
    return text;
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
    for (const char* key : Records::Keys)
        document.removeMember(key);
    return document;
}

void checkWritten(const RunFigures& best, const Json::Value& others)
{
    const std::string written = fuzz::readFile(recordsPath);
    const std::size_t reportsBefore = fuzz::reportCount();
    Records fresh;
    fresh.load(recordsPath);
    if (fuzz::reportCount() != reportsBefore)
        fuzz::fail("the file written loads with a report:\n" + written);
    if (!sameFigures(fresh.best(), best))
        fuzz::fail("the file written loads as " + shown(fresh.best()) + " in place of " + shown(best) +
                   ":\n" + written);

    Json::Value document;
    std::istringstream stream(written);
    if (!kb::jsonfile::parse(stream, document) || !document.isObject())
        fuzz::fail("the file written is no JSON object:\n" + written);
    for (const char* key : Records::Keys)
        document.removeMember(key);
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
    checkHoldable(records.best(), "loading the input");
    const std::string loaded = fuzz::readFile(recordsPath);
    if (loaded != input)
    {
        if (!std::filesystem::exists(keptAside) || fuzz::readFile(keptAside) != input)
            fuzz::fail("loading changed the file without keeping it aside as it was");
        checkWritten(records.best(), Json::Value(Json::objectValue));
    }

    const RunFigures best = records.best();
    const RunFigures run = challenger(best, kb::hash64(input));
    Records::Beaten beaten;
    RunFigures raised = best;
    for (int i = 0; i < Records::FigureCount; ++i)
    {
        beaten[static_cast<std::size_t>(i)] = run.*Fields[i] > best.*Fields[i];
        raised.*Fields[i] = std::max(run.*Fields[i], best.*Fields[i]);
    }
    if (records.beatenBy(run) != beaten)
        fuzz::fail("the run " + shown(run) +
                   " is not taken to beat just the records it is better in: " + shown(best));
    if (!records.submit(run))
        fuzz::fail("the records could not be written");
    if (!sameFigures(records.best(), raised))
        fuzz::fail("the run " + shown(run) + " raised " + shown(best) + " to " + shown(records.best()));
    if (records.beatenBy(run).any())
        fuzz::fail("the run submitted still beats the records");

    if (beaten.none())
    {
        // Every record it picked was at the largest int already.
        if (fuzz::readFile(recordsPath) != loaded)
            fuzz::fail("a run that beat no record wrote the file");
        return 0;
    }
    checkWritten(records.best(), otherMembers(input));
    return 0;
}
