#!/usr/bin/env bash
# Set-up for Shutter Jam on Debian 12:
#   tools/setup.sh play   install what is missing, build, make the data folder, start the game
#   tools/setup.sh test   the same set-up, then the whole test suite
set -euo pipefail

mode=${1:-play}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${SJ_BUILD_DIR:-$root/build}
jobs=${SJ_JOBS:-$(nproc)}

# 1. Debian packages.
. "$root/tools/lib/packages.sh"
install_missing_packages "$root/tools/debian-packages.txt" || exit 1

# 2. Build (Release) and the data folder.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" -j "$jobs"

case "$mode" in
  play)
    cd "$build/bin"
    exec ./shutterjam
    ;;
  test)
    # Windowed tests run on a private X server so they never depend on (or
    # disturb) the desktop of whoever runs them.
    xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
      ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600
    ;;
  *)
    echo "usage: $0 play|test" >&2
    exit 2
    ;;
esac
