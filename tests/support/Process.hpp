#pragma once

namespace test
{
/// Whether this test is the only one this process runs, as under ctest. A few things happen once per
/// process whatever the engine does — the sound library reads its configuration when it first opens an
/// output — and the tests of them can only run alone.
bool runsAlone();
} // namespace test
