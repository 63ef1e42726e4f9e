#pragma once

namespace sf
{
class RenderWindow;
}

namespace test
{
/// Answers the window's vertical sync probe as the test chooses, at once, and counts the probes; installed
/// for its lifetime. Outside it the suite's windows count as synced (support/main.cpp): nothing waits for a
/// measurement and no frame limit slows the frames a test draws. One at a time.
class ScriptedVsync
{
public:
    explicit ScriptedVsync(bool works);
    ~ScriptedVsync();

    ScriptedVsync(const ScriptedVsync&) = delete;
    ScriptedVsync& operator=(const ScriptedVsync&) = delete;

    /// The answer to the probes from now on.
    void setWorks(bool works);
    /// How often a window asked since this was installed.
    int probes() const;

    /// The suite's probe: vertical sync always works.
    static bool alwaysWorks(sf::RenderWindow& window);
};
} // namespace test
