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
start_game "$work/run.out" "$program"
for i in $(seq 1 100); do
  grep -q "Init done" "$XDG_DATA_HOME/shutterjam/shutterjam.log" 2>/dev/null && break
  sleep 0.3
done
grep -q "Settings and saves: $XDG_DATA_HOME/shutterjam/" "$XDG_DATA_HOME/shutterjam/shutterjam.log" || \
  fail "the unpacked program does not keep its files in $XDG_DATA_HOME/shutterjam"
quit_game
echo "the unpacked program ran and ended with code 0"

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
