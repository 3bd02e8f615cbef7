# Helpers of the install and package tests: start the game, drive it with
# xdotool on the test's own X server, end it the way a player does.

# Fails the test with a message.
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# start_game LOG PROGRAM [ARGS...]: starts the game in the background; its
# process id is left in $game_pid and its window id in $game_window.
start_game() {
  local log=$1
  shift
  "$@" >"$log" 2>&1 &
  game_pid=$!
  game_window=
  local i
  for i in $(seq 1 300); do
    game_window=$(xdotool search --onlyvisible --name '^Shutter Jam$' 2>/dev/null | head -n 1 || true)
    [ -n "$game_window" ] && return 0
    kill -0 "$game_pid" 2>/dev/null || { cat "$log" >&2; fail "the game ended before its window showed"; }
    sleep 0.2
  done
  fail "no game window after 60 s"
}

# One round of what a new player does: click past the splash and title
# pictures (a spot where the menus have nothing), clear the name field, type
# a name and confirm it.
player_round() {
  local name=$1
  xdotool mousemove --window "$game_window" 60 560 click 1 >/dev/null 2>&1 || true
  sleep 0.3
  xdotool key --delay 60 BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace \
    BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace >/dev/null 2>&1 || true
  xdotool type --delay 120 "$name" >/dev/null 2>&1 || true
  xdotool key Return >/dev/null 2>&1 || true
  sleep 0.5
}

# Closes the game as a player does (Alt+F4) and checks that it ends with
# exit code 0.
quit_game() {
  local i code
  for i in $(seq 1 20); do
    kill -0 "$game_pid" 2>/dev/null || break
    xdotool mousemove --window "$game_window" 60 560 click 1 key alt+F4 >/dev/null 2>&1 || true
    sleep 1
  done
  if kill -0 "$game_pid" 2>/dev/null; then
    kill -9 "$game_pid"
    fail "the game did not end on Alt+F4"
  fi
  code=0
  wait "$game_pid" || code=$?
  [ "$code" -eq 0 ] || fail "the game ended with exit code $code"
}

# The player name stored in an options file (bytes 9..), or nothing.
options_name() {
  dd if="$1" bs=1 skip=9 count=13 2>/dev/null | tr -d '\0'
}
