#!/usr/bin/env bash
# The Debian package: built with cpack, declaring the libraries it needs,
# lintian without errors, and the program unpacked from it started with a
# temporary XDG_DATA_HOME on the test's own X server and ended by the player.
# With SJ_TEST_DPKG_INSTALL=1 (a disposable machine, as root) the package is
# also installed with dpkg, started from its menu entry's command and removed.
# usage: package_test.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1
app_id=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/play_lib.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/pkg" >"$work/cpack.out" 2>&1 || {
  cat "$work/cpack.out" >&2
  fail "cpack"
}
deb=$(ls "$work"/pkg/shutterjam_*.deb)
echo "built $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libsdl2-2.0-0 libzip4 libopenjp2-7 libsndfile1 libstdc++6 libc6; do
  echo "$depends" | grep -q "\b$lib\b" || fail "Depends lacks $lib"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section"

lintian --fail-on error --suppress-tags-from-file /dev/null "$deb" | tee "$work/lintian.out" || \
  fail "lintian reports errors"

dpkg-deb -x "$deb" "$work/root"
program=$work/root/usr/games/shutterjam
[ -x "$program" ] || fail "no program in /usr/games in the package"
[ ! -e "$work/root/usr/bin" ] || fail "a /usr/bin in the package"
grep -qx "Exec=/usr/games/shutterjam" "$work/root/usr/share/applications/$app_id.desktop" || \
  fail "the menu entry does not start /usr/games/shutterjam"
[ -d "$work/root/usr/share/shutterjam/data" ] || fail "no data in the package"
"$program" --version | grep -qx 'shutterjam [0-9.]*' || fail "--version"

export XDG_DATA_HOME=$work/xdg
export HOME=$work/home
mkdir -p "$HOME"
log=$XDG_DATA_HOME/shutterjam/shutterjam.log
wait_for_start() {
  for i in $(seq 1 100); do
    grep -q "Init done" "$log" 2>/dev/null && return 0
    sleep 0.3
  done
  fail "the game did not start"
}
# Full screen for this run only: the desktop's mode now, and the saved
# choice (a window, as shipped) untouched.
start_game "$work/run.out" "$program" --fullscreen
wait_for_start
grep -q "Settings and saves: $XDG_DATA_HOME/shutterjam/" "$log" || \
  fail "the unpacked program does not keep its files in $XDG_DATA_HOME/shutterjam"
grep -q "^Mode: 1280 x 1024" "$log" || fail "--fullscreen: $(grep '^Mode' "$log")"
quit_game
options=$XDG_DATA_HOME/shutterjam/config/options.cfg
if [ -f "$options" ]; then
  [ "$(od -An -tu1 -N1 "$options" | tr -d ' ')" = 1 ] || fail "--fullscreen was saved"
fi
start_game "$work/run.out" "$program"
wait_for_start
grep -q "^Mode: 800 x 600" "$log" || fail "the saved window: $(grep '^Mode' "$log")"
quit_game
echo "the unpacked program ran full screen for one run, then in its window, ending with code 0"

if [ "${SJ_TEST_DPKG_INSTALL:-0}" = 1 ] && [ "$(id -u)" -ne 0 ]; then
  fail "SJ_TEST_DPKG_INSTALL=1 needs root"
fi
if [ "${SJ_TEST_DPKG_INSTALL:-0}" = 1 ]; then
  ! dpkg-query -W shutterjam >/dev/null 2>&1 || fail "shutterjam is already installed on this machine"
  dpkg -i "$deb"
  entry=/usr/share/applications/$app_id.desktop
  command=$(sed -n 's/^Exec=//p' "$entry")
  [ "$command" = /usr/games/shutterjam ] || fail "Exec=$command"
  rm -rf "$XDG_DATA_HOME"
  start_game "$work/run-installed.out" "$command"
  for i in $(seq 1 100); do
    grep -q "Init done" "$XDG_DATA_HOME/shutterjam/shutterjam.log" 2>/dev/null && break
    sleep 0.3
  done
  quit_game
  dpkg -r shutterjam
  [ ! -e /usr/games/shutterjam ] && [ ! -e /usr/share/shutterjam ] && [ ! -e "$entry" ] || \
    fail "files left after dpkg -r"
  echo "installed with dpkg, started from the menu entry's command, removed cleanly"
fi
