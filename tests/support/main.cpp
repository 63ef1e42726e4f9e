#include "Controls/Bindings.hpp"
#include "support/Process.hpp"
#include "support/ScriptedVsync.hpp"

#include <kobal/Services.hpp>
#include <kobal/System/Window.hpp>

#include <SFML/Window/Context.hpp>

#include <gtest/gtest.h>

namespace
{
// The engine keeps its services in static state. Whatever a test left there — assets, cached prefabs,
// entities, flags — is taken down after it, so that the whole suite runs in one process just as it runs
// one test per process. The game's controls go back to their defaults too.
class ServiceTeardown : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        kb::shutdownServices();
        Bindings::set(Bindings::defaults());
    }
};
} // namespace

bool test::runsAlone()
{
    return ::testing::UnitTest::GetInstance()->test_to_run_count() == 1;
}

// Nothing in a test may wait for a person or need a sound card: dialogs go to standard error, and OpenAL
// mixes into its null backend unless the test run chose another configuration.
int main(int argc, char** argv)
{
    test::setEnvironment("ORVANE_NONINTERACTIVE", "1");
    test::setEnvironment("ALSOFT_CONF", ORVANE_TEST_FIXTURES "/alsoft-null.conf", false);
    test::keepGraphicsDriverLoaded();
    // The virtual display has no vertical sync: measured, every window would get a frame limit, and every
    // frame a test draws would wait for it.
    kb::Window::setVsyncProbe(&test::ScriptedVsync::alwaysWorks);

    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ServiceTeardown);
    // Graphics drivers run threads of their own: a death test must start a fresh process, never fork
    // one whose driver threads are gone.
    GTEST_FLAG_SET(death_test_style, "threadsafe");

    // One graphics context for the whole run, so that SFML keeps its display connection instead of
    // closing and reopening it with every texture a test makes.
    sf::Context context;
    return RUN_ALL_TESTS();
}
