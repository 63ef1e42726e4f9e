#!/usr/bin/env bash
# Configures and builds one flavour of the project into build/<flavour>, all of it or only the targets named:
#   tools/build.sh release [target ...]   the game, tests, benchmarks and preview (tools/play.sh: orvane alone)
#   tools/build.sh sanitize [target ...]  the tests with AddressSanitizer and UndefinedBehaviorSanitizer
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/settings.sh

flavour="${1:-release}"
targets=()
for target in "${@:2}"; do
    targets+=(--target "$target")
done
case "$flavour" in
    release) options=(-DCMAKE_BUILD_TYPE="$ORVANE_BUILD_TYPE") ;;
    sanitize) options=(-DCMAKE_BUILD_TYPE=Debug -DORVANE_SANITIZE=ON -DORVANE_BUILD_BENCHMARKS=OFF) ;;
    *) echo "unknown flavour: $flavour" >&2; exit 2 ;;
esac

# ORVANE_WERROR=ON (set by tools/test.sh, and so in CI) makes every warning fail the build. It changes no
# compile flags (see CMakeLists.txt): the game built by tools/play.sh and the tests share build/release.
cmake -S . -B "build/$flavour" "${options[@]}" -DORVANE_WERROR="${ORVANE_WERROR:-OFF}" > /dev/null
cmake --build "build/$flavour" --parallel "$(nproc)" "${targets[@]}"
