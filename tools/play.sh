#!/usr/bin/env bash
# Installs what is missing, builds the game (only the game: the tests and benchmarks are left to
# tools/test.sh) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
tools/build.sh release orvane
exec build/release/orvane
