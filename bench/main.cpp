/*
 * Runs the registered benchmarks, or one measured game start instead.
 */
#include "StartOnce.hpp"

#include <benchmark/benchmark.h>

#include <cstring>

int main(int argc, char** argv)
{
    // Checked before the library parses arguments, which would reject this one as unrecognized.
    if (argc == 2 && std::strcmp(argv[1], StartOnceArgument) == 0)
        return startOnce();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
