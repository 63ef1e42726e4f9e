#!/usr/bin/env bash
# Builds the fuzzers of fuzz/ (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in
# build/fuzz and runs them side by side, one process each, for the given seconds (default 60):
#   tools/fuzz.sh [seconds] [settings|prefab|assets|controllers|pictures|replay|records ...]
# Corpora grow in build/fuzz/corpus/<target>, seeded from data/ and fuzz/seeds/; findings are written to
# build/fuzz/findings/<target>/, logs to $FUZZ_LOGS (default build/fuzz/logs). The fuzzers work in a
# temporary copy of data/: nothing in the repository is written. Exits non-zero when a target found
# something.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/settings.sh

seconds="${1:-60}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(settings prefab assets controllers pictures replay records)
fi
build="$PWD/build/fuzz"
logs="$(realpath -m "${FUZZ_LOGS:-$build/logs}")"

tools/install-deps.sh
# clang and its libFuzzer runtime, if missing.
installed="$(dpkg-query -W -f='${Status}\n' clang-14 libclang-rt-14-dev 2>/dev/null | grep -c "install ok installed" || true)"
if [ "$installed" -ne 2 ]; then
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends clang-14 libclang-rt-14-dev
fi

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 -DORVANE_SANITIZE=ON \
    -DORVANE_FUZZ=ON -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_BENCHMARKS=OFF > /dev/null
cmake --build "$build" --parallel 2 --target "${targets[@]/#/fuzz_}"

python3 fuzz/make_corpus.py "$build/corpus"
mkdir -p "$logs"

# Each input is saved and read back: on a memory file system that costs no disk flushes.
if [ -z "${TMPDIR:-}" ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/fixtures/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

mkdir -p "$build/findings"
touch "$build/findings/.run-start"
pids=()
for target in "${targets[@]}"; do
    mkdir -p "$build/findings/$target"
    echo "== fuzz_$target for $seconds s, log: $logs/$target.log"
    xvfb-run -a -s "$XVFB_SCREEN" "$build/fuzz/fuzz_$target" "$build/corpus/$target" \
        -dict="$PWD/fuzz/orvane.dict" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 \
        -artifact_prefix="$build/findings/$target/" -print_final_stats=1 > "$logs/$target.log" 2>&1 &
    pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
    target="${targets[$i]}"
    if ! wait "${pids[$i]}"; then
        status=1
    fi
    echo "== fuzz_$target"
    grep -E "^#[0-9]+[[:space:]]+DONE" "$logs/$target.log" | tail -n 1 || true
    grep -E "stat::number_of_executed_units" "$logs/$target.log" || true
    echo "corpus: $(find "$build/corpus/$target" -type f | wc -l) files"
    find "$build/findings/$target" -type f -newer "$build/findings/.run-start" | sed 's/^/finding: /'
done
exit "$status"
