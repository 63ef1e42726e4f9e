# shellcheck shell=bash disable=SC2034 # the variables are for the scripts that source this
# The settings the shell scripts in tools/ share, so that they cannot drift apart: sourced (from the root of
# the work tree), not run.

# The build type of the game as it is played and tested: build/release (tools/build.sh; the suite, the
# end-to-end run and tools/play.sh all use that one build) and the Windows packages with their cross-built
# suite (tools/package-windows.sh). RelWithDebInfo rather than Release: the zip and the installer ship the
# game stripped (CPACK_STRIP_FILES), so the debug information never reaches a player, costs nothing at run
# time and leaves the packages no larger (its -O2 makes them a little smaller than Release's -O3), while the
# unstripped builds the tests run, here and under Wine, give readable backtraces; and the game is compiled
# alike on both platforms, with the optimisation tools/windows/build-deps.sh gives the libraries, so that a
# fault seen on one can be looked for in the same code on the other. (tools/fuzz.sh picks its own.)
ORVANE_BUILD_TYPE=RelWithDebInfo

# The virtual display of everything run under xvfb-run: the game's design size, in 24-bit colour.
XVFB_SCREEN="-screen 0 1920x1080x24"
