#pragma once

// Programming errors (a null scene, a second window, a missing component) have no recovery path:
// they stop the program with the failed condition and a message that says what was expected.
namespace kb
{
[[noreturn]] void assertionFailed(const char* condition, const char* message, const char* file, int line);
} // namespace kb

#define KB_ASSERT(condition, message)                                                                        \
    do                                                                                                       \
    {                                                                                                        \
        if (!(condition))                                                                                    \
            ::kb::assertionFailed(#condition, message, __FILE__, __LINE__);                                  \
    } while (false)
