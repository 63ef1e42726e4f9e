#include <kobal/System/Log.hpp>

#include <kobal/System/Platform.hpp>

#include <cstdio>
#include <iostream>
#include <set>
#include <utility>

namespace kb
{
namespace
{
// A broken data file can make the same report once per entity that uses it: hundreds of identical
// dialogs would keep the player from the game, so each distinct report is shown once and its repeats
// only go to the error stream.
void showDialog(unsigned level, const std::string& text)
{
    static std::set<std::pair<unsigned, std::string>> shown;
    if (!shown.emplace(level, text).second)
    {
        std::fprintf(stderr, "%s (repeated): %s\n", Log::caption(level), text.c_str());
        std::fflush(stderr);
        return;
    }
    platform::showMessageBox(static_cast<platform::Severity>(level), Log::caption(level), text);
}

Log::Sink& currentSink()
{
    static Log::Sink sink = &showDialog;
    return sink;
}
} // namespace

std::ostringstream Log::stream;

std::ostream& Log::flush(unsigned level)
{
    const std::string text = stream.str();
    if (level == Console)
        std::cout << text << std::endl;
    else if (level <= Error)
        currentSink()(level, text);
    stream.str(std::string());
    stream.clear();
    return stream;
}

void Log::setSink(Sink sink)
{
    currentSink() = sink ? std::move(sink) : Sink(&showDialog);
}

const char* Log::caption(unsigned level)
{
    switch (level)
    {
    case Info:
        return "Info";
    case Warning:
        return "Warning";
    case Error:
        return "Error";
    default:
        return "";
    }
}
} // namespace kb
