#include <kobal/System/TerminationRequests.hpp>

#include <atomic>

#include <windows.h>

namespace kb::platform
{
namespace
{
std::atomic<bool> requested{false};

// Windows calls this on a thread of its own. For a console's close, a logoff or a shutdown it ends the
// process as soon as the handler returns, so the handler holds on while the main thread ends the game:
// the process's normal exit ends this thread too. Windows waits 5 s after a close, and longer for a
// logoff or shutdown, before it ends the process anyway.
BOOL WINAPI noteRequest(DWORD event)
{
    requested = true;
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT)
        Sleep(10000);
    return TRUE;
}
} // namespace

void catchTerminationRequests()
{
    static bool caught = false;
    if (!caught)
        caught = SetConsoleCtrlHandler(noteRequest, TRUE) != 0;
}

bool terminationRequested()
{
    return requested;
}

void forgetTerminationRequest()
{
    requested = false;
}
} // namespace kb::platform
