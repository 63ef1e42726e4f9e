#!/usr/bin/env bash
# Checks the Windows installer under Wine, in a throwaway Wine prefix:
#   tools/windows/check-installer.sh build/<dir>/orvane-<version>-windows-x64-setup.exe
# Silent installs just for the user (/CurrentUser, twice: the second replaces the first), for all users
# (/AllUsers) and into a folder of one's own (/D=), each checked for its files, its Start-menu shortcut
# and its Add/Remove entry; then silent uninstalls, which must take all of that away again, leave the
# other installs alone and keep the player's settings. Never starts the game. Exits non-zero when a check
# fails, after running them all.
set -euo pipefail

if [[ $# -ne 1 || ! -f $1 ]]; then
    echo "usage: $0 SETUP_EXE" >&2
    exit 2
fi
setup=$(realpath "$1")
version=$(basename "$setup" | sed -En 's/^orvane-(.+)-windows-x64-setup\.exe$/\1/p')
if [[ -z $version ]]; then
    echo "$setup: not named orvane-<version>-windows-x64-setup.exe" >&2
    exit 2
fi

# Wine wants an X display now and then even for a silent install: one virtual display for the whole run.
if [[ -z ${ORVANE_CHECK_INSTALLER_XVFB:-} ]]; then
    ORVANE_CHECK_INSTALLER_XVFB=1 exec xvfb-run -a "$0" "$@"
fi

work=$(mktemp -d /tmp/orvane-check-installer.XXXXXX)
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
pass() { echo "  ok    $*"; }
fail() {
    echo "  FAIL  $*"
    failures=$((failures + 1))
}
check() { # DESCRIPTION COMMAND...
    if "${@:2}"; then pass "$1"; else fail "$1"; fi
}

# Runs a Windows program and waits for everything it started: an uninstaller copies itself to a
# temporary folder and returns at once.
run() {
    wine "$@" >/dev/null 2>&1 || true
    wineserver -w
}
winvar() { wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
# Wine's tools now and then answer nothing while the wineserver settles after an install: a query that
# comes back empty is asked again, twice, before its emptiness counts.
retried() {
    local answer attempt
    for attempt in 1 2 3; do
        answer=$("$@")
        [[ -n $answer ]] && break
        sleep 1
    done
    printf '%s' "$answer"
}
unix_once() { winepath -u "$1" 2>/dev/null | tr -d '\r'; }
unix() { retried unix_once "$1"; }
same() { [[ ${1,,} == "${2,,}" ]]; } # Windows paths are not case-sensitive
regvalue_once() {
    wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -En "s/^ +$2 +REG_[A-Z_]+ +(.*)$/\1/p"
}
regvalue() { retried regvalue_once "$1" "$2"; } # KEY NAME: the value, empty when there is none
haskey() { wine reg query "$1" >/dev/null 2>&1; }
nokey() { ! haskey "$1"; }

# Target, working folder and icon of a shell link (.lnk), one a line (the Shell Link Binary File Format).
readlink_windows() {
    python3 - "$1" <<'EOF'
import struct, sys
data = open(sys.argv[1], "rb").read()
flags, = struct.unpack_from("<I", data, 0x14)
pos = 0x4C
if flags & 0x1:  # HasLinkTargetIDList
    pos += 2 + struct.unpack_from("<H", data, pos)[0]
target = ""
if flags & 0x2:  # HasLinkInfo: the target as a local path
    size, = struct.unpack_from("<I", data, pos)
    base_at, = struct.unpack_from("<I", data, pos + 16)
    suffix_at, = struct.unpack_from("<I", data, pos + 24)
    def ansi(at):
        return data[pos + at:data.index(b"\0", pos + at)].decode("latin-1")
    target = ansi(base_at) + ansi(suffix_at)
    pos += size
strings = {}
for bit, name in ((0x4, "name"), (0x8, "relative"), (0x10, "workdir"), (0x20, "arguments"), (0x40, "icon")):
    if flags & bit:
        count, = struct.unpack_from("<H", data, pos)
        width = 2 if flags & 0x80 else 1
        raw = data[pos + 2:pos + 2 + count * width]
        strings[name] = raw.decode("utf-16-le" if width == 2 else "latin-1")
        pos += 2 + count * width
print(target)
print(strings.get("workdir", ""))
print(strings.get("icon", ""))
EOF
}

uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvane'

# What an install of one kind must have put in place: ROOT (HKCU or HKLM), INSTDIR, the Programs folder
# of its Start menu.
check_installed() {
    local root=$1 instdir=$2 programs=$3 dir key=$1\\$uninstall_key
    dir=$(unix "$instdir")
    check "orvane.exe in $instdir" test -f "$dir/orvane.exe"
    check "Uninstall.exe in $instdir (how the game knows it is installed)" test -f "$dir/Uninstall.exe"
    check "data\\ in $instdir, not empty" test -n "$(ls -A "$dir/data" 2>/dev/null)"
    check "licenses\\ in $instdir, not empty" test -n "$(ls -A "$dir/licenses" 2>/dev/null)"

    local link
    link=$(unix "$programs\\Orvane.lnk")
    if [[ -f $link ]]; then
        local fields
        mapfile -t fields < <(readlink_windows "$link")
        check "shortcut $programs\\Orvane.lnk starts $instdir\\orvane.exe" same "${fields[0]:-}" "$instdir\\orvane.exe"
        check "shortcut starts it in $instdir" same "${fields[1]:-}" "$instdir"
        check "shortcut's icon ${fields[2]:-} exists" test -f "$(unix "${fields[2]:-none}")"
    else
        fail "shortcut $programs\\Orvane.lnk"
    fi

    check "$key: DisplayName Orvane" test "$(regvalue "$key" DisplayName)" = Orvane
    check "$key: DisplayVersion $version" test "$(regvalue "$key" DisplayVersion)" = "$version"
    check "$key: Publisher Orvane developers" test "$(regvalue "$key" Publisher)" = "Orvane developers"
    check "$key: InstallLocation" same "$(regvalue "$key" InstallLocation)" "$instdir"
    check "$key: UninstallString" same "$(regvalue "$key" UninstallString)" "\"$instdir\\Uninstall.exe\""
    check "$key: DisplayIcon exists" test -f "$(unix "$(regvalue "$key" DisplayIcon)")"
    check "$key: NoModify" test "$(regvalue "$key" NoModify)" = 0x1
    check "$key: NoRepair" test "$(regvalue "$key" NoRepair)" = 0x1
}

check_removed() {
    local root=$1 instdir=$2 programs=$3
    check "$instdir is gone" test ! -e "$(unix "$instdir")"
    check "$programs\\Orvane.lnk is gone" test ! -e "$(unix "$programs\\Orvane.lnk")"
    check "$root\\$uninstall_key is gone" nokey "$root\\$uninstall_key"
}

echo "== a fresh Wine prefix"
wineboot -i >/dev/null 2>&1
wineserver -w
user_programs="$(winvar APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs"
common_programs="$(winvar ProgramData)\\Microsoft\\Windows\\Start Menu\\Programs"
user_instdir="$(winvar LOCALAPPDATA)\\Programs\\Orvane"
common_instdir="$(winvar ProgramW6432)\\Orvane"
settings=$(unix "$(winvar APPDATA)\\Orvane")

echo "== just for me: $setup /S /CurrentUser, twice"
run "$setup" /S /CurrentUser
run "$setup" /S /CurrentUser
check_installed HKCU "$user_instdir" "$user_programs"
check "no entry for all users" nokey "HKLM\\$uninstall_key"

echo "== for all users: $setup /S /AllUsers"
run "$setup" /S /AllUsers
check_installed HKLM "$common_instdir" "$common_programs"

echo "== silent uninstall of the all-users install, with the player's settings in place"
mkdir -p "$settings"
echo '{ "volume" : 50 }' >"$settings/settings.cfg"
run "$common_instdir\\Uninstall.exe" /S
check_removed HKLM "$common_instdir" "$common_programs"
check "the install just for me is still there" test -f "$(unix "$user_instdir\\Uninstall.exe")"
check "the install just for me is still registered" haskey "HKCU\\$uninstall_key"

echo "== silent uninstall of the install just for me"
run "$user_instdir\\Uninstall.exe" /S
check_removed HKCU "$user_instdir" "$user_programs"
check "the player's settings are kept" test -f "$settings/settings.cfg"

echo "== into a folder of one's own: /D=C:\\Games\\Orvane"
games=$(unix "C:\\")/Games
mkdir -p "$games"
echo "not ours" >"$games/keep.txt"
run "$setup" /S /CurrentUser '/D=C:\Games\Orvane'
check_installed HKCU 'C:\Games\Orvane' "$user_programs"
run 'C:\Games\Orvane\Uninstall.exe' /S
check_removed HKCU 'C:\Games\Orvane' "$user_programs"
check "what else was in C:\\Games stays" test -f "$games/keep.txt"

if ((failures > 0)); then
    echo "== $failures check(s) failed"
    exit 1
fi
echo "== the installer passed every check"
