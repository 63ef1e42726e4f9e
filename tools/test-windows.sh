#!/usr/bin/env bash
# Builds the Windows packages with the cross-built test suite (tools/package-windows.sh --tests) and checks
# them under Wine on a virtual display: the whole suite in one process, the real game end to end from the
# unpacked zip, and the installer's silent installs and uninstall. Part of tools/test.sh, which builds the
# packages beforehand and says so with --packaged.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/settings.sh

stage() { printf '== %s (%s)\n' "$1" "$(date +%T)"; }

if [ "${1:-}" != --packaged ]; then
    stage "the Windows packages"
    tools/package-windows.sh --tests
fi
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

# The suite and the real game run on one virtual display with one Wine server, booted once (it takes a
# while).
xvfb-run -a -s "$XVFB_SCREEN" tools/windows/test-under-wine.sh "$build" "$version"

stage "the installer under Wine: silent installs and uninstalls in a prefix of its own"
tools/windows/check-installer.sh "$build/orvane-$version-windows-x64-setup.exe"
stage "Windows done"
