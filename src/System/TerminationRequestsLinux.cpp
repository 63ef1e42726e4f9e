#include <kobal/System/TerminationRequests.hpp>

#include <csignal>
#include <initializer_list>

#include <signal.h>

namespace kb::platform
{
namespace
{
// Written by the signal handler, read by the loop: only a lock-free atomic flag is safe in between.
volatile std::sig_atomic_t requested = 0;

void noteRequest(int)
{
    requested = 1;
}
} // namespace

void catchTerminationRequests()
{
    struct sigaction action = {};
    action.sa_handler = noteRequest;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls (a read of the settings file, a wait for the display) go on as if nothing
    // came: the loop looks at the request at its next frame.
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

bool terminationRequested()
{
    return requested != 0;
}

void forgetTerminationRequest()
{
    requested = 0;
}
} // namespace kb::platform
