#pragma once

#include <string>

namespace test
{
/// Whether this test is the only one this process runs, as under ctest. A few things happen once per
/// process whatever the engine does — the sound library reads its configuration when it first opens an
/// output — and the tests of them can only run alone.
bool runsAlone();

/// Sets an environment variable of this process, where the libraries in it read it too.
void setEnvironment(const char* name, const std::string& value, bool replace = true);

/// Keeps the graphics driver loaded until the process ends, where the platform would unload it early.
void keepGraphicsDriverLoaded();

/// Makes a named pipe at `path` where the file system has them (Linux). False where it has none (Windows
/// keeps its pipes outside the file system).
bool makeNamedPipe(const std::string& path);

/// This process's number, as the platform layer names its temporaries by it.
unsigned long processId();

/// The memory the process holds in RAM, in MiB.
double residentMiB();
} // namespace test
