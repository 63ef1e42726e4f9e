#pragma once

namespace kb
{
/// Takes every engine-wide service back to how the program found it: the scenes unloaded and deleted,
/// the World and its physics world shut down, every asset released and the prefab cache emptied, the
/// window closed, input forgotten, clocks running, the camera and draw queue reset, the scene manager's
/// flags at their first values and the settings document emptied (not saved: save it first when it
/// should be kept).
///
/// The one teardown of the engine: the program calls it once at exit, and the test harnesses between
/// tests, so that many tests can run one after another in one process.
void shutdownServices();
} // namespace kb
