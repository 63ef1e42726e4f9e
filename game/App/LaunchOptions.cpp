#include "App/LaunchOptions.hpp"

const char* const LaunchOptions::Usage = "Usage: orvane [--replay FILE [--verify]]";

namespace launchoptions
{
bool parse(const std::vector<std::string>& arguments, LaunchOptions& options, std::string& problem)
{
    LaunchOptions read;
    bool replayGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& argument = arguments[i];
        if (argument == "--replay" && !replayGiven)
        {
            if (i + 1 == arguments.size() || arguments[i + 1].empty())
            {
                problem = "--replay needs the replay file after it.";
                return false;
            }
            read.replayFile = arguments[++i];
            replayGiven = true;
        }
        else if (argument == "--verify" && !read.verify)
            read.verify = true;
        else if (argument == "--replay" || argument == "--verify")
        {
            problem = argument + " is given twice.";
            return false;
        }
        else
        {
            problem = "Unknown argument '" + argument + "'.";
            return false;
        }
    }
    if (read.verify && !replayGiven)
    {
        problem = "--verify checks a replay: give it with --replay FILE.";
        return false;
    }
    options = read;
    return true;
}
} // namespace launchoptions
