#include <gtest/gtest.h>

#include <cstdlib>

// Nothing in a test may wait for a person or need a sound card: dialogs go to standard error, and OpenAL
// mixes into its null backend unless the test run chose another configuration.
int main(int argc, char** argv)
{
    setenv("ORVANE_NONINTERACTIVE", "1", 1);
    setenv("ALSOFT_CONF", ORVANE_TEST_FIXTURES "/alsoft-null.conf", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
