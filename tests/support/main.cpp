#include <SFML/Window/Context.hpp>

#include <gtest/gtest.h>

#include <cstdlib>

// Nothing in a test may wait for a person or need a sound card: dialogs go to standard error, and OpenAL
// mixes into its null backend unless the test run chose another configuration.
int main(int argc, char** argv)
{
    setenv("ORVANE_NONINTERACTIVE", "1", 1);
    setenv("ALSOFT_CONF", ORVANE_TEST_FIXTURES "/alsoft-null.conf", 0);
    ::testing::InitGoogleTest(&argc, argv);
    // Graphics drivers run threads of their own: a death test must start a fresh process, never fork
    // one whose driver threads are gone.
    GTEST_FLAG_SET(death_test_style, "threadsafe");

    // SFML closes its connection to the display whenever its last graphics object goes away and opens a
    // new one with the next; tests create and drop textures so often that the display server may refuse
    // a reconnection under load. One context for the whole run keeps a single connection open.
    sf::Context context;
    return RUN_ALL_TESTS();
}
