#!/usr/bin/env bash
# Builds the Windows packages with the cross-built test suite (tools/package-windows.sh --tests) and checks
# them under Wine on a virtual display: the whole suite in one process, the real game end to end from the
# unpacked zip, and the installer's silent installs and uninstall. Part of tools/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

stage() { printf '== %s (%s)\n' "$1" "$(date +%T)"; }

stage "the Windows packages"
tools/package-windows.sh --tests
tools/install-deps.sh --wine

build=$PWD/build/windows
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

# A Wine prefix of our own, made fresh: nothing of an earlier run or of the user's own Wine is reused.
export WINEPREFIX=$build/wineprefix
export WINEARCH=win64
export WINEDEBUG=-all
# Without these, a new prefix stops to offer downloading .NET and Gecko.
export WINEDLLOVERRIDES="mscoree,mshtml="
export ORVANE_NONINTERACTIVE=1
export ALSOFT_CONF=$PWD/tests/fixtures/alsoft-null.conf
rm -rf "$WINEPREFIX"

# Everything below runs on one virtual display with one Wine server, booted once (it takes a while).
run_under_wine() {
    set -euo pipefail
    stage() { printf '== %s (%s)\n' "$1" "$(date +%T)"; }
    wine wineboot --init
    wineserver --wait

    stage "the test suite under Wine, in one process"
    timeout 2400 wine "$build/tests/orvane_tests.exe" --gtest_brief=1

    stage "the real game under Wine, end to end"
    rm -rf "$build/unpacked"
    mkdir -p "$build/unpacked"
    python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' \
        "$build/orvane-$version-windows-x64.zip" "$build/unpacked"
    local game
    game=$(echo "$build"/unpacked/*/orvane.exe)
    # As on Linux, a click that a busy machine lets slip past a frame gets one more try.
    python3 tools/e2e.py "$game" "$build/e2e-shots" || python3 tools/e2e.py "$game" "$build/e2e-shots"
    wineserver --kill || true
}
export -f run_under_wine
export build version
xvfb-run -a -s "-screen 0 1920x1080x24" bash -c run_under_wine

stage "the installer under Wine: silent installs and uninstalls in a prefix of its own"
tools/windows/check-installer.sh "$build/orvane-$version-windows-x64-setup.exe"
stage "Windows done"
