#!/usr/bin/env bash
# Builds the browser version of Shutter Jam into build-web/:
#   shutterjam.html, shutterjam.js, shutterjam.wasm, shutterjam.data
# Serve that folder with any static server, e.g.
#   python3 -m http.server -d build-web 8000   and open
#   http://localhost:8000/shutterjam.html
#
# The libraries the game links are built once, from Debian's own source
# packages, into a cache outside the checkout (~/.cache/shutterjam-web, or
# $SJ_WEB_CACHE). Sources come through apt with a private source list, so
# the machine's own apt set-up is left as it is; apt checks each .dsc
# against the signed Sources index, and this script checks every file the
# .dsc names against its SHA-256 before unpacking. Nothing else is fetched.
#
# The data folder is the native build's (build/bin/data, made by the native
# tools), packed into shutterjam.data.
#
# It first installs the Debian packages of tools/web/packages.txt that are
# missing (the compiler, and Chromium for the browser test).
#
# Environment: SJ_WEB_CACHE (library cache), SJ_WEB_BUILD_DIR (output,
# default build-web), SJ_BUILD_DIR (native build, default build), SJ_JOBS.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cache=${SJ_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/shutterjam-web}
out=${SJ_WEB_BUILD_DIR:-$root/build-web}
native=${SJ_BUILD_DIR:-$root/build}
jobs=${SJ_JOBS:-$(nproc)}

# Emscripten's JavaScript tools need Debian's node modules (acorn), which a
# node from elsewhere does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

log() { printf '[web] %s\n' "$*"; }

# ---------------------------------------------------------------------------
# Tools

# Only the browser build needs these, so the native set-up leaves them out.
. "$root/tools/lib/packages.sh"
install_missing_packages "$root/tools/web/packages.txt" || exit 1

# ---------------------------------------------------------------------------
# Libraries (once)

# Size and feature checks run their test programs under node; emscripten's
# default runner flags are refused by current node, and node's own fetch
# cannot load the .wasm from a file path, so the runner is spelled out.
emulator="$(command -v node);--no-experimental-fetch"

source "$root/tools/web/libraries.sh"
key=$( (cat "$root/tools/web/libraries.sh"; emcc --version 2>/dev/null | sed -n 1p) |
  sha256sum | cut -c1-16)
prefix=$cache/prefix-$key
started=$(date +%s)
build_libraries
log "libraries ready in $prefix ($(( $(date +%s) - started )) s)"

# Older library builds (another script or compiler) are no longer used.
find "$cache" -mindepth 1 -maxdepth 1 -name 'prefix-*' ! -name "prefix-$key" -exec rm -rf {} +

# ---------------------------------------------------------------------------
# The data folder, from the native build

if [ ! -f "$native/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
log "data folder (native build: $native)"
cmake --build "$native" -j "$jobs" --target sj_data
# Only what ships: no saves, options or log of a local game.
stage=$out/stage/data
rm -rf "$out/stage"
mkdir -p "$stage"
cp -a "$native/bin/data/." "$stage/"
rm -rf "$stage/players" "$stage/config/options.cfg" "$stage"/*.log "$stage"/config/*.tmp
mkdir -p "$stage/players"

# ---------------------------------------------------------------------------
# The game

log "game"
emcmake cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$emulator" \
  -DSJ_WEB_PREFIX="$prefix" -DSJ_WEB_DATA_DIR="$stage" > "$out/configure.log"
cmake --build "$out" -j "$jobs" --target shutterjam
log "built $out/shutterjam.html"
