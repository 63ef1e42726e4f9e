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

# The suite is the longest stage of CI, and under Wine most of a test's time is one thread's: it runs in a
# few processes side by side, each taking every n-th test (googletest's sharding), so that every core works.
# Each shard is still one process, where a test that leaves the engine in a bad state for the next one shows.
shards=$(( $(nproc) < 4 ? $(nproc) : 4 ))
stage "the test suite under Wine, in $shards processes side by side"
logs=$(mktemp -d)
pids=()
for shard in $(seq 0 $((shards - 1))); do
    GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$shard \
        timeout 2400 wine "$build/tests/orvane_tests.exe" --gtest_brief=1 > "$logs/$shard.log" 2>&1 &
    pids+=($!)
done
failed=0
for shard in $(seq 0 $((shards - 1))); do
    wait "${pids[$shard]}" || failed=1
done
for shard in $(seq 0 $((shards - 1))); do
    echo "-- shard $((shard + 1)) of $shards"
    cat "$logs/$shard.log"
done
rm -rf "$logs"
[ "$failed" = 0 ] || { echo "the suite failed under Wine" >&2; exit 1; }

stage "the real game under Wine, end to end"
rm -rf "$build/unpacked"
mkdir -p "$build/unpacked"
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' \
    "$build/orvane-$version-windows-x64.zip" "$build/unpacked"
game=$(echo "$build"/unpacked/*/orvane.exe)
# As on Linux, a click that a busy machine lets slip past a frame gets one more try.
python3 tools/e2e.py "$game" "$build/e2e-shots" || python3 tools/e2e.py "$game" "$build/e2e-shots"
wineserver --kill || true
