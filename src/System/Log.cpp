#include <kobal/System/Log.hpp>

#include <kobal/System/Platform.hpp>

#include <iostream>

namespace kb
{
namespace
{
void showDialog(unsigned level, const std::string& text)
{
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
