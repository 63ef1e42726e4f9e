#pragma once

#include <functional>
#include <sstream>
#include <string>

namespace kb
{
/// Reports to the player: compose a message in Log::stream, then flush it at a level.
/// Console prints to standard output; Info, Warning and Error go to the report sink, by default a
/// modal dialog. Reporting never fails the caller.
class Log
{
public:
    static constexpr unsigned Console = 0;
    static constexpr unsigned Info = 1;
    static constexpr unsigned Warning = 2;
    static constexpr unsigned Error = 3;

    /// Receives the levels Info to Error with the whole accumulated text.
    using Sink = std::function<void(unsigned level, const std::string& text)>;

    /// The text of the next report. Anyone writes to it; flush() empties it. Lives for the process.
    static std::ostringstream stream;

    /// Shows the accumulated text as `level` says, then empties the stream (also for levels that show
    /// nothing).
    static std::ostream& flush(unsigned level);

    /// Replaces the sink; an empty function restores the dialog sink.
    static void setSink(Sink sink);

    /// The caption shown for a level: "Info", "Warning" or "Error".
    static const char* caption(unsigned level);
};
} // namespace kb
