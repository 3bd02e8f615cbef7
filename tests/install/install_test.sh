#!/usr/bin/env bash
# `cmake --install` into a temporary prefix that is then made read-only, the
# menu entry and metadata checked by their validators, and the installed
# program played twice with a temporary XDG_DATA_HOME: the first run creates
# a player there, the second remembers it. Runs on its own X server.
# usage: install_test.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1
app_id=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/play_lib.sh"

work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null

# The layout.
for f in bin/shutterjam \
    share/shutterjam/data/config/strings.cfg \
    share/shutterjam/data/config/options.cfg \
    share/shutterjam/data/textures/static/data.pak \
    share/applications/$app_id.desktop \
    share/metainfo/$app_id.metainfo.xml \
    share/man/man6/shutterjam.6.gz \
    share/icons/hicolor/scalable/apps/$app_id.svg; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
for size in 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  [ -f "$png" ] || fail "no $size px icon"
  got=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$png")
  [ "$got" = "${size}x${size}" ] || fail "the $size px icon is $got"
done
[ ! -e "$prefix/share/shutterjam/data/players" ] || fail "players are installed"
[ -z "$(find "$prefix" -name '*.log')" ] || fail "a log is installed"
zcat "$prefix/share/man/man6/shutterjam.6.gz" | grep -q 'fullscreen' || fail "the man page lacks the options"
if command -v man >/dev/null; then
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man6/shutterjam.6.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "the man page: $warnings"
fi

desktop-file-validate "$prefix/share/applications/$app_id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml"
grep -qx 'Categories=Game;Simulation;' "$prefix/share/applications/$app_id.desktop" || fail "categories"

# The menu entry's command is the installed program.
exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/$app_id.desktop")
[ "$exec_line" = "$prefix/bin/shutterjam" ] || fail "Exec=$exec_line"

chmod -R a-w "$prefix"
before=$(cd "$prefix" && find . -printf '%p %s %T@\n' | sort)

# The command line.
"$exec_line" --version | grep -qx 'shutterjam [0-9.]*' || fail "--version"
"$exec_line" --help | grep -q -- '--windowed' || fail "--help"
code=0
"$exec_line" --no-such-option 2>/dev/null || code=$?
[ "$code" -eq 2 ] || fail "a wrong option exits with $code, not 2"

export XDG_DATA_HOME=$work/xdg
export HOME=$work/home
mkdir -p "$HOME"
saves=$XDG_DATA_HOME/shutterjam

# First run: a new player.
start=$(date +%s)
start_game "$work/run1.out" "$exec_line"
name=
for i in $(seq 1 120); do
  player_round Tester
  name=$(cd "$saves/players" 2>/dev/null && ls -- *.cfg 2>/dev/null | head -n 1 || true)
  [ -n "$name" ] && break
done
[ -n "$name" ] || fail "no player was saved in $saves/players"
name=${name%.cfg}
first_run=$(( $(date +%s) - start ))
sleep 1
quit_game
[ "$(options_name "$saves/config/options.cfg")" = "$name" ] || fail "the options do not name $name"
grep -q "Settings and saves: $saves/" "$saves/shutterjam.log" || fail "the log does not name $saves"
echo "first run: player $name saved in $saves after ${first_run} s"

# Second run: the player is remembered, so no name is asked for; whatever
# is typed where the name window would be must not make a second player.
start_game "$work/run2.out" "$exec_line"
end=$(( $(date +%s) + first_run + 10 ))
while [ "$(date +%s)" -lt "$end" ]; do
  player_round Other
done
quit_game
players=$(cd "$saves/players" && ls)
[ "$players" = "$name.cfg" ] || fail "players after the second run: $players"
[ "$(options_name "$saves/config/options.cfg")" = "$name" ] || fail "the second run forgot $name"

after=$(cd "$prefix" && find . -printf '%p %s %T@\n' | sort)
[ "$before" = "$after" ] || fail "the install folder changed"
echo "second run remembered $name; nothing written under $prefix"
