#!/usr/bin/env bash
# Configures and builds one flavour of the project into build/<flavour>.
#   tools/build.sh release    the game, tests and benchmarks
#   tools/build.sh sanitize   the tests with AddressSanitizer and UndefinedBehaviorSanitizer
set -euo pipefail
cd "$(dirname "$0")/.."

flavour="${1:-release}"
case "$flavour" in
    release) options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
    sanitize) options=(-DCMAKE_BUILD_TYPE=Debug -DORVANE_SANITIZE=ON -DORVANE_BUILD_BENCHMARKS=OFF) ;;
    *) echo "unknown flavour: $flavour" >&2; exit 2 ;;
esac

# ORVANE_WERROR=ON (set by tools/test.sh, and so in CI) makes every warning fail the build.
cmake -S . -B "build/$flavour" "${options[@]}" -DORVANE_WERROR="${ORVANE_WERROR:-OFF}" > /dev/null
cmake --build "build/$flavour" --parallel "$(nproc)"
