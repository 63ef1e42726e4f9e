// Opening the X display, made patient.
//
// An X server that is busy (Xvfb under load in particular) sometimes refuses a new connection for a moment
// ("Resource temporarily unavailable", "Connection reset by peer"). Xlib gives up at once, and SFML
// aborts the program when it cannot open the display. The game's own definition of XOpenDisplay takes
// precedence over Xlib's for every library in the process, and retries a refused connection a few times
// before giving up like Xlib would.
#include <chrono>
#include <cstdlib>
#include <thread>

#include <dlfcn.h>

struct _XDisplay;

extern "C" _XDisplay* XOpenDisplay(const char* name)
{
    using OpenFunction = _XDisplay* (*)(const char*);
    static const auto openDisplay = reinterpret_cast<OpenFunction>(dlsym(RTLD_NEXT, "XOpenDisplay"));
    if (!openDisplay)
        return nullptr;

    const char* display = name ? name : std::getenv("DISPLAY");
    const bool worthRetrying = display && *display;
    for (int attempt = 1;; ++attempt)
    {
        if (_XDisplay* opened = openDisplay(name))
            return opened;
        if (!worthRetrying || attempt == 10)
            return nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(10 * attempt));
    }
}
