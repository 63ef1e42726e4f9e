#!/usr/bin/env bash
# Builds every library the Windows build links, as static Release libraries, with the MinGW-w64 toolchain
# file, from Debian's own source packages of the versions the Linux build uses. The result is one prefix in
# a cache outside the work tree, keyed by the versions, the toolchain file, this script, its patches and
# the compiler: once built, a run only prints the prefix. The last line of standard output is always the
# prefix; progress goes to standard error.
#
#   tools/windows/build-deps.sh    then configure with -DORVANE_WINDOWS_DEPS=<that prefix>
#
# Environment:
#   ORVANE_WINDOWS_CACHE  cache folder (default ${XDG_CACHE_HOME:-$HOME/.cache}/orvane/windows)
#   ORVANE_WINDOWS_BUILD  scratch folder: private apt state, downloads, sources, build trees and one log per
#                         library (default build/windows-deps in the repository)
#
# Why the build works the way it does:
# - Sources come through a private apt configuration in the scratch folder; /etc/apt is never touched.
# - The prefix is built under a temporary name and renamed into place only when everything succeeded,
#   so a killed build never leaves a cache that looks complete.
# - Libraries are compiled with -O2 -DNDEBUG, except Box2D: Debian builds it without NDEBUG, so the
#   Linux game runs with Box2D's asserts on, and the Windows game does too.
set -Eeuo pipefail

# Standard output carries only the prefix; everything else, from us or the tools, goes to standard error.
exec 3>&1 1>&2
trap 'echo "[build-deps] error: stopped at line $LINENO of $0"' ERR

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
here=$repo/tools/windows
toolchain=$repo/cmake/toolchains/mingw-w64-x86_64.cmake
cache_root=${ORVANE_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/orvane/windows}
scratch=${ORVANE_WINDOWS_BUILD:-$repo/build/windows-deps}
jobs=2

# The libraries, in build order (each may use those above it): name, Debian source package, suite, upstream
# version. The versions are pinned to those Debian 12 (bookworm) ships, which the Linux build links; a run
# stops if the archive offers another upstream version (Debian revisions, such as security fixes, follow
# the archive). One exception: OpenAL Soft, which the game only reaches through SFML. Bookworm's 1.19.1
# source files are no longer served (404), so it is trixie's 1.24.2; of that only the upstream tarball is
# served, so it is built from that tarball, checked against the signed index, without Debian's patches.
# 1.24.2 uses a CMake 3.26 generator expression; openal-soft-cmake-3.25.patch makes it build with
# bookworm's CMake 3.25.
libraries=(
    "zlib        zlib        bookworm 1.2.13"
    "libpng      libpng1.6   bookworm 1.6.39"
    "freetype    freetype    bookworm 2.12.1"
    "libogg      libogg      bookworm 1.3.5"
    "libvorbis   libvorbis   bookworm 1.3.7"
    "flac        flac        bookworm 1.4.2"
    "openal-soft openal-soft trixie   1.24.2"
    "sfml        libsfml     bookworm 2.5.1"
    "box2d       box2d       bookworm 2.4.1"
    "jsoncpp     libjsoncpp  bookworm 1.9.5"
    "googletest  googletest  bookworm 1.12.1"
    "benchmark   benchmark   bookworm 1.7.1"
)
# Source packages that may be built from their upstream tarball alone when the archive has lost the rest.
upstream_tarball_ok=" openal-soft "

log() { printf '[build-deps] %s\n' "$*"; }
die() {
    log "error: $*"
    exit 1
}

compiler_identity() {
    dpkg-query -W -f='${Package} ${Version}\n' g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix \
        mingw-w64-x86-64-dev 2>/dev/null || x86_64-w64-mingw32-g++-posix --version | head -n 1
}

cache_key() {
    {
        cat "${BASH_SOURCE[0]}" "$toolchain"
        find "$here" -maxdepth 1 -type f -name '*.patch' -print0 | sort -z | xargs -0 -r cat
        compiler_identity
    } | sha256sum | cut -c1-12
}

key=$(cache_key)
prefix=$cache_root/deps-$key
if [ -d "$prefix" ]; then
    echo "$prefix" >&3
    exit 0
fi

for tool in x86_64-w64-mingw32-gcc-posix x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-windres \
    cmake make apt-get dpkg-source patch flock sha256sum; do
    command -v "$tool" >/dev/null ||
        die "$tool is missing (apt-get install g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix" \
            "cmake make dpkg-dev patch)"
done

# One builder per key: a second run waits, then finds the finished prefix.
mkdir -p "$cache_root"
exec 9>"$cache_root/.deps-$key.lock"
flock 9
if [ -d "$prefix" ]; then
    echo "$prefix" >&3
    exit 0
fi

stage=$cache_root/.deps-$key.partial
# What killed builds of other keys left behind, unless a build of that key is running now.
for partial in "$cache_root"/.deps-*.partial; do
    lock=${partial%.partial}.lock
    if [ "$partial" != "$stage" ] && [ -d "$partial" ]; then
        flock -n "$lock" rm -rf "$partial" || true
    fi
done
apt_dir=$scratch/apt
downloads=$scratch/downloads
sources=$scratch/src
trees=$scratch/build
logs=$scratch/logs
rm -rf "$stage" "$sources" "$trees" "$logs"
mkdir -p "$stage/licenses" "$downloads" "$sources" "$trees" "$logs"
started=$SECONDS
log "building the Windows libraries into $prefix"

# --- Sources: a private apt configuration -------------------------------------------------------------

apt_options=(
    -o "Dir::Etc::sourcelist=$apt_dir/sources.list"
    -o "Dir::Etc::sourceparts=$apt_dir/sources.list.d"
    -o "Dir::Etc::preferences=$apt_dir/preferences"
    -o "Dir::Etc::preferencesparts=$apt_dir/preferences.d"
    -o "Dir::State=$apt_dir/state"
    -o "Dir::Cache=$apt_dir/cache"
    -o "APT::Sandbox::User=root"
)

setup_apt() {
    mkdir -p "$apt_dir/sources.list.d" "$apt_dir/preferences.d" "$apt_dir/state/lists/partial" \
        "$apt_dir/cache/archives/partial"
    local keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    [ -r "$keyring" ] || die "$keyring is missing (apt-get install debian-archive-keyring)"
    cat >"$apt_dir/sources.list" <<EOF
# Written by tools/windows/build-deps.sh. Trixie is here for OpenAL Soft only (see the script).
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm main
deb-src [signed-by=$keyring] http://deb.debian.org/debian trixie main
EOF
    : >"$apt_dir/preferences"
    apt-get "${apt_options[@]}" -q update >"$logs/apt-update.log" 2>&1 || {
        tail -n 20 "$logs/apt-update.log"
        die "apt-get update failed (log: $logs/apt-update.log)"
    }
}

# Prints "<file> <size> <sha256>" for each file of the package's source in the suite.
source_files() {
    # In an empty folder: apt leaves out the files it finds already downloaded in the current one.
    (cd "$apt_dir" && apt-get "${apt_options[@]}" source --print-uris "$1/$2" 2>/dev/null) |
        sed -n "s/^'[^']*' \([^ ]*\) \([0-9]*\) SHA256:\([0-9a-f]*\)$/\1 \2 \3/p" || true
}

# True when the downloaded file has the checksum "<file> <size> <sha256>" lines $2 give it.
downloaded() {
    local sha
    sha=$(awk -v f="$1" '$1 == f {print $3}' <<<"$2")
    [ -n "$sha" ] && [ -f "$downloads/$1" ] && echo "$sha  $downloads/$1" | sha256sum -c --status
}

# Unpacks the package's source into $sources/<name> and checks its upstream version.
fetch_source() {
    local name=$1 package=$2 suite=$3 version=$4 log_file=$logs/$1.log
    local files dsc
    files=$(source_files "$package" "$suite")
    [ -n "$files" ] || die "$package is not in Debian $suite's source index"
    dsc=$(awk '/\.dsc /{print $1}' <<<"$files")
    local debian_version=${dsc#"${package}"_}
    debian_version=${debian_version%.dsc}
    local upstream=${debian_version%-*}
    case $upstream in
    "$version" | "$version"[+.~]*) ;;
    *) die "$package in $suite is $debian_version, not the pinned $version: update the table in $0" ;;
    esac

    # apt checks every file against the signed index; a file the archive no longer serves is simply absent.
    (cd "$downloads" && apt-get "${apt_options[@]}" source --download-only "$package/$suite") \
        >>"$log_file" 2>&1 || true
    local file _ complete=1
    while read -r file _; do
        downloaded "$file" "$files" || complete=0
    done <<<"$files"

    if [ "$complete" -eq 1 ]; then
        dpkg-source -x "$downloads/$dsc" "$sources/$name" >>"$log_file" 2>&1 ||
            die "dpkg-source failed for $dsc (log: $log_file)"
        echo "$name: Debian source package $package $debian_version ($suite), Debian patches applied" \
            >>"$stage/manifest.txt"
        return
    fi

    local orig
    orig=$(awk '$1 ~ /\.orig\.tar\.[a-z0-9]+$/ {print $1; exit}' <<<"$files")
    if [[ $upstream_tarball_ok != *" $package "* ]] || [ -z "$orig" ] || ! downloaded "$orig" "$files"; then
        tail -n 20 "$log_file"
        die "could not fetch the source of $package $debian_version (log: $log_file)"
    fi
    log "$package: only its upstream tarball is served; building $orig without Debian's patches"
    mkdir -p "$sources/$name"
    tar -xf "$downloads/$orig" -C "$sources/$name" --strip-components=1
    echo "$name: upstream tarball $orig from Debian source package $package $debian_version ($suite)" \
        >>"$stage/manifest.txt"
}

# --- Building -----------------------------------------------------------------------------------------

launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# Runs a command with its output in the library's log; on failure shows the first errors and the log's end,
# and stops.
run() {
    local name=$1
    shift
    echo "+ $*" >>"$logs/$name.log"
    if ! "$@" >>"$logs/$name.log" 2>&1; then
        log "$name failed: the first errors and the end of $logs/$name.log:"
        grep -m 3 -A 8 -E 'CMake Error|error:|\*\*\*' "$logs/$name.log" || true
        echo ...
        tail -n 20 "$logs/$name.log"
        exit 1
    fi
}

# Configures, builds and installs a CMake project: cmake_build <name> [targets...] -- [cmake options...]
cmake_build() {
    local name=$1 optimise="-O2 -DNDEBUG"
    shift
    local targets=()
    while [ "$1" != "--" ]; do
        targets+=(--target "$1")
        shift
    done
    shift
    [ "$name" != box2d ] || optimise="-O2"
    run "$name" cmake -S "$sources/$name" -B "$trees/$name" -G "Unix Makefiles" \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DORVANE_WINDOWS_DEPS="$stage" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="$optimise" -DCMAKE_CXX_FLAGS_RELEASE="$optimise" \
        -DCMAKE_INSTALL_PREFIX="$stage" -DCMAKE_INSTALL_LIBDIR=lib -DBUILD_SHARED_LIBS=OFF \
        "${launcher[@]}" "$@"
    run "$name" cmake --build "$trees/$name" --parallel "$jobs" "${targets[@]}"
    if [ ${#targets[@]} -eq 0 ]; then
        run "$name" cmake --install "$trees/$name"
    fi
}

licenses() {
    local name=$1
    shift
    mkdir -p "$stage/licenses/$name"
    local file
    for file in "$@"; do
        cp "$sources/$name/$file" "$stage/licenses/$name/" || die "$name: no licence file $file"
    done
    # Debian's copyright file lists every file's authors and licence, including what upstream's omits.
    if [ -f "$sources/$name/debian/copyright" ]; then
        cp "$sources/$name/debian/copyright" "$stage/licenses/$name/debian-copyright"
    fi
}

build_zlib() {
    # Debian's trimmed tarball has no win32/zlib1.rc, which only the DLL needs: the static library alone.
    cmake_build zlib zlibstatic --
    mkdir -p "$stage/include" "$stage/lib"
    cp "$sources/zlib/zlib.h" "$trees/zlib/zconf.h" "$stage/include/"
    cp "$trees/zlib/libzlibstatic.a" "$stage/lib/libz.a"
    licenses zlib LICENSE
}

build_libpng() {
    cmake_build libpng -- -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF
    licenses libpng LICENSE
}

build_freetype() {
    # zlib for compressed fonts, as in Debian's build; nothing else is needed for SFML's text.
    cmake_build freetype -- -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
    licenses freetype LICENSE.TXT docs/FTL.TXT docs/GPLv2.TXT
}

build_libogg() {
    cmake_build libogg -- -DBUILD_TESTING=OFF -DINSTALL_DOCS=OFF
    licenses libogg COPYING
}

build_libvorbis() {
    cmake_build libvorbis -- -DBUILD_TESTING=OFF
    licenses libvorbis COPYING
}

build_flac() {
    # Without Ogg: SFML reads native FLAC streams only, and SFML's static config would list FLAC after Ogg.
    # Without stack protector and fortify: on MinGW they need libssp, one more DLL or library to carry.
    cmake_build flac -- -DBUILD_CXXLIBS=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF \
        -DBUILD_DOCS=OFF -DINSTALL_MANPAGES=OFF -DWITH_OGG=OFF -DWITH_STACK_PROTECTOR=OFF \
        -DWITH_FORTIFY_SOURCE=OFF
    licenses flac COPYING.Xiph COPYING.LGPL COPYING.GPL COPYING.FDL
}

build_openal-soft() {
    run openal-soft patch -d "$sources/openal-soft" -p1 -i "$here/openal-soft-cmake-3.25.patch"
    # A DLL, shipped beside the game: OpenAL Soft's licence (LGPL) lets players put another build in its
    # place. Its C++ runtime and threads are linked into it, so it needs nothing but Windows either. With the
    # Windows backends (WASAPI, DirectSound, WinMM) plus null and wave, which tests use.
    cmake_build openal-soft -- -DLIBTYPE=SHARED -DCMAKE_SHARED_LINKER_FLAGS=-static -DALSOFT_UTILS=OFF -DALSOFT_EXAMPLES=OFF -DALSOFT_TESTS=OFF \
        -DALSOFT_INSTALL_CONFIG=OFF -DALSOFT_INSTALL_HRTF_DATA=OFF -DALSOFT_INSTALL_AMBDEC_PRESETS=OFF \
        -DALSOFT_INSTALL_EXAMPLES=OFF -DALSOFT_INSTALL_UTILS=OFF -DALSOFT_UPDATE_BUILD_VERSION=OFF \
        -DALSOFT_BACKEND_WINMM=ON -DALSOFT_BACKEND_DSOUND=ON -DALSOFT_BACKEND_WASAPI=ON \
        -DALSOFT_BACKEND_PIPEWIRE=OFF -DALSOFT_BACKEND_PULSEAUDIO=OFF -DALSOFT_BACKEND_JACK=OFF \
        -DALSOFT_BACKEND_PORTAUDIO=OFF -DALSOFT_BACKEND_SDL2=OFF -DALSOFT_BACKEND_SDL3=OFF
    licenses openal-soft COPYING BSD-3Clause LICENSE-pffft
    cp "$sources/openal-soft/fmt-11.1.1/LICENSE" "$stage/licenses/openal-soft/LICENSE-fmt"
}

build_sfml() {
    # Static, against OpenAL Soft's DLL.
    cmake_build sfml -- -DSFML_USE_SYSTEM_DEPS=ON -DSFML_USE_STATIC_STD_LIBS=ON -DSFML_BUILD_EXAMPLES=OFF \
        -DSFML_BUILD_DOC=OFF -DSFML_INSTALL_PKGCONFIG_FILES=OFF
    run sfml patch --no-backup-if-mismatch -d "$stage/lib/cmake/SFML" -p1 -i "$here/sfml-static-config.patch"
    # On Windows SFML installs its licence and readme at the top of the prefix: the licence lives below.
    rm -f "$stage/license.md" "$stage/readme.md"
    licenses sfml license.md
}

build_box2d() {
    cmake_build box2d -- -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
    licenses box2d LICENSE
}

build_jsoncpp() {
    # The headers under include/jsoncpp, as Debian installs them.
    cmake_build jsoncpp -- -DBUILD_STATIC_LIBS=ON -DBUILD_OBJECT_LIBS=OFF -DJSONCPP_WITH_TESTS=OFF \
        -DJSONCPP_WITH_POST_BUILD_UNITTEST=OFF -DJSONCPP_WITH_PKGCONFIG_SUPPORT=OFF \
        -DCMAKE_INSTALL_INCLUDEDIR=include/jsoncpp
    licenses jsoncpp LICENSE
}

build_googletest() {
    # Windows' own threads rather than winpthread's: the configuration GoogleTest is tested with on Windows.
    cmake_build googletest -- -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=ON
    licenses googletest LICENSE
}

build_benchmark() {
    # Debian's patch stops it reading its version from git tags, so the version comes from here instead.
    cmake_build benchmark -- -DGIT_VERSION="$1" -DBENCHMARK_ENABLE_TESTING=OFF \
        -DBENCHMARK_ENABLE_GTEST_TESTS=OFF -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_ENABLE_LTO=OFF \
        -DBENCHMARK_INSTALL_DOCS=OFF -DBENCHMARK_USE_BUNDLED_GTEST=OFF
    licenses benchmark LICENSE
}

# pkg-config is only ever asked about the prefix being built, never about the host's Linux libraries.
export PKG_CONFIG_PATH="" PKG_CONFIG_LIBDIR=$stage/lib/pkgconfig

log "fetching the source index (private apt configuration in $apt_dir)"
setup_apt
for entry in "${libraries[@]}"; do
    read -r name package suite version <<<"$entry"
    fetch_source "$name" "$package" "$suite" "$version"
done
log "sources unpacked in $((SECONDS - started)) s"

for entry in "${libraries[@]}"; do
    read -r name _ _ version <<<"$entry"
    log "building $name $version"
    begin=$SECONDS
    "build_$name" "$version"
    log "$name built in $((SECONDS - begin)) s"
done

# --- Into place ---------------------------------------------------------------------------------------

rm -rf "$stage/share/doc" "$stage/share/man"
rmdir --ignore-fail-on-non-empty "$stage/share" 2>/dev/null || true
# Installed CMake and pkg-config files name the prefix they were installed to: point them at the final one.
{ grep -rlIF --exclude-dir=licenses "$stage" "$stage" || true; } | while read -r file; do
    sed -i "s|$stage|$prefix|g" "$file"
done
if grep -rqIF "$stage" "$stage"; then
    die "the staging path is still named in $(grep -rlIF "$stage" "$stage" | head -n 1)"
fi
mv "$stage" "$prefix"
log "done in $((SECONDS - started)) s"
echo "$prefix" >&3
