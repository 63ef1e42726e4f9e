#pragma once

namespace kb
{
/// What start-up needs to know of the graphics card before it opens the window.
struct GpuCapabilities
{
    unsigned maxTextureSize = 0;
    bool shadersAvailable = false;
};

class Gpu
{
public:
    using QueryFunction = GpuCapabilities (*)();

    static GpuCapabilities query();
    /// Replaces the query (tests); nullptr restores the one that asks the driver.
    static void installQuery(QueryFunction query);
};
} // namespace kb
