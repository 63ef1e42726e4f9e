#!/usr/bin/env bash
# The part of tools/test-windows.sh that needs a display: run under xvfb-run with the Wine prefix in
# WINEPREFIX, given the Windows build folder and the version.
#
#   tools/windows/test-under-wine.sh <build folder> <version>
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$1
version=$2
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
game=$(echo "$build"/unpacked/*/orvane.exe)
# As on Linux, a click that a busy machine lets slip past a frame gets one more try.
python3 tools/e2e.py "$game" "$build/e2e-shots" || python3 tools/e2e.py "$game" "$build/e2e-shots"
wineserver --kill || true
