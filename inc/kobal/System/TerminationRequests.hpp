#pragma once

// The system's requests to end the program: a logout, a shutdown, a window manager's or a terminal's kill.
// A game killed outright would lose the run under way and the settings of this session, so the requests
// are only noted, and the loop ends at its next frame as when the window is closed. Each platform has its
// own source file (TerminationRequestsLinux.cpp, TerminationRequestsWindows.cpp).
namespace kb::platform
{
/// From now on SIGTERM, SIGINT and SIGHUP on Linux, and a console's Ctrl+C, Ctrl+Break, close, logoff and
/// shutdown events on Windows, are noted instead of ending the process. Called once, when the loop's
/// window opens; calling it again changes nothing.
void catchTerminationRequests();

/// Whether such a request came since the start, or since forgetTerminationRequest().
bool terminationRequested();

/// Forgets a request that came (kb::shutdownServices(), so that the next run of the loop in the same
/// process, a test's, starts without one).
void forgetTerminationRequest();
} // namespace kb::platform
