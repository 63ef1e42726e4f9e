#!/usr/bin/env bash
# Builds Orvane for 64-bit Windows on Debian and packages it, in one go:
#
#   tools/package-windows.sh [--tests] [--bench]
#
# leaves in build/windows/
#   orvane-<version>-windows-x64.zip        the game as orvane.exe, OpenAL32.dll and data/ beside it, the
#                                           libraries' licences
#   orvane-<version>-windows-x64-setup.exe  the installer
# and, with --tests, the cross-built test suite (build/windows/tests/orvane_tests.exe) that
# tools/test-windows.sh runs under Wine; with --bench, the benchmarks (build/windows/bench/orvane_bench.exe).
#
# Installs Debian's MinGW-w64 compilers and NSIS when missing, and builds the Windows libraries once from
# Debian's source packages into a cache outside the work tree (tools/windows/build-deps.sh): the first run
# on a machine takes several minutes longer than the next ones.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/settings.sh

with_tests=OFF
with_bench=OFF
for option in "$@"; do
    case $option in
    --tests) with_tests=ON ;;
    --bench) with_bench=ON ;;
    *) echo "usage: $0 [--tests] [--bench]" >&2; exit 2 ;;
    esac
done

tools/install-deps.sh --windows

echo "== the Windows libraries"
deps=$(tools/windows/build-deps.sh | tail -n 1)
echo "in $deps"

echo "== the Windows build"
build=build/windows
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
    -DORVANE_WINDOWS_DEPS="$deps" -DCMAKE_BUILD_TYPE="$ORVANE_BUILD_TYPE" -DORVANE_WERROR="${ORVANE_WERROR:-OFF}" \
    -DORVANE_BUILD_TESTS="$with_tests" -DORVANE_BUILD_BENCHMARKS="$with_bench" "${launcher[@]}" >/dev/null
targets=(orvane)
[ "$with_tests" = OFF ] || targets+=(orvane_tests)
[ "$with_bench" = OFF ] || targets+=(orvane_bench orvane_floor)
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]}"

echo "== the packages"
# CPack writes into the build folder; its scratch folder is removed so that it never ships stale files.
rm -rf "$build/_CPack_Packages"
(cd "$build" && cpack >/dev/null)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
for package in "$build/orvane-$version-windows-x64.zip" "$build/orvane-$version-windows-x64-setup.exe"; do
    [ -f "$package" ] || { echo "missing: $package" >&2; exit 1; }
    echo "$package ($(du -k "$package" | cut -f1) KiB)"
done
