/*
 * Keeps the answer and the count in file-level variables, because the probe is a free function
 * with no object to hold them. Constructing a ScriptedVsync restarts the count, and destroying it
 * puts alwaysWorks back as the probe.
 */
#include "support/ScriptedVsync.hpp"

#include <kobal/System/Window.hpp>

namespace test
{
namespace
{
bool answer = true;
int probeCount = 0;

bool scriptedProbe(sf::RenderWindow&)
{
    ++probeCount;
    return answer;
}
} // namespace

ScriptedVsync::ScriptedVsync(bool works)
{
    answer = works;
    probeCount = 0;
    kb::Window::setVsyncProbe(&scriptedProbe);
}

ScriptedVsync::~ScriptedVsync()
{
    kb::Window::setVsyncProbe(&alwaysWorks);
}

void ScriptedVsync::setWorks(bool works)
{
    answer = works;
}

int ScriptedVsync::probes() const
{
    return probeCount;
}

bool ScriptedVsync::alwaysWorks(sf::RenderWindow&)
{
    return true;
}
} // namespace test
