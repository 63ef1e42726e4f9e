#!/usr/bin/env bash
# Installs what is missing, checks the formatting and the order of the game's includes, then builds and
# runs the whole test suite twice under a virtual display: once plainly (then the real game end to end)
# and once with AddressSanitizer and UndefinedBehaviorSanitizer. Then builds the Windows packages and runs
# the suite, the real game and the installer under Wine (tools/test-windows.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/settings.sh
started=$(date +%s)
elapsed() { echo "   ($(( $(date +%s) - started )) s since the start)"; }

tools/install-deps.sh --all

# Warnings are errors in the builds below.
export ORVANE_WERROR=ON

# The Windows packages (their libraries too, on a machine that has not built them yet) are made in the
# background from the start, at the lowest priority: they take what the Linux stages leave of the cores,
# which is one of two while the suite runs in one process and the real game plays. In a process group of
# their own, so that a failing stage stops them.
mkdir -p build
windows_log=build/windows-packages.log
set -m
(nice -n 19 tools/package-windows.sh --tests && elapsed) >"$windows_log" 2>&1 &
windows_packages=$!
set +m
trap 'kill -- -"$windows_packages" 2>/dev/null || true' EXIT

echo "== formatting"; elapsed
mapfile -t sources < <(git ls-files -- 'src/*.cpp' 'inc/*.hpp' 'game/*.cpp' 'game/*.hpp' 'tools/*.cpp' 'tests/*.cpp' \
    'tests/*.hpp' 'bench/*.cpp' 'fuzz/*.cpp' 'fuzz/*.hpp')
clang-format --dry-run --Werror "${sources[@]}"

echo "== include order"
python3 tools/check-includes.py

# Nothing in a test may wait for a person or a sound card.
export ORVANE_NONINTERACTIVE=1
export ALSOFT_CONF="$PWD/tests/fixtures/alsoft-null.conf"

run_tests() {
    xvfb-run -a -s "$XVFB_SCREEN" \
        ctest --test-dir "build/$1" --parallel "$(nproc)" --output-on-failure --timeout 300 "${@:2}"
}

# The release build runs the suite in one process, where a test that leaves the engine in a bad state for
# the next one shows; the sanitizer build runs each test in a process of its own, where a test that only
# passes after another one shows.
echo "== release build and tests, in one process"; elapsed
tools/build.sh release
timeout 1800 xvfb-run -a -s "$XVFB_SCREEN" build/release/tests/orvane_tests --gtest_brief=1

echo "== the real game, end to end"; elapsed
# Driven through the X server as a player would: a busy machine can make a click miss a frame, so a
# failed run gets one more try; a real fault fails both.
e2e() { xvfb-run -a -s "$XVFB_SCREEN" python3 tools/e2e.py build/release/orvane build/e2e-shots; }
e2e || e2e

echo "== sanitizer build and tests"; elapsed
tools/build.sh sanitize
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/fixtures/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# LeakSanitizer's own tracer now and then crashes at the exit of a test that passed ("Tracer caught signal
# 11 ... LeakSanitizer has encountered a fatal error"): such a test runs again, up to three times in all. A real report repeats.
run_tests sanitize --repeat until-pass:3

echo "== the Windows packages, built in the background"; elapsed
if ! wait "$windows_packages"; then
    cat "$windows_log"
    echo "the Windows packages failed to build" >&2
    exit 1
fi
cat "$windows_log"

echo "== Windows tests under Wine"; elapsed
tools/test-windows.sh --packaged

echo "== all tests passed"; elapsed
