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
# Environment: SJ_WEB_CACHE (library cache), SJ_WEB_BUILD_DIR (output,
# default build-web), SJ_BUILD_DIR (native build, default build), SJ_JOBS.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cache=${SJ_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/shutterjam-web}
out=${SJ_WEB_BUILD_DIR:-$root/build-web}
native=${SJ_BUILD_DIR:-$root/build}
jobs=${SJ_JOBS:-$(nproc)}

# Source packages, in build order. libsndfile decodes Vorbis only when it is
# built with FLAC and Opus as well, so those two come along.
packages=(zlib libogg libvorbis flac opus libsndfile libzip openjpeg2 libsdl2)

# Emscripten's JavaScript tools need Debian's node modules (acorn), which a
# node from elsewhere does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

log() { printf '[web] %s\n' "$*"; }

# ---------------------------------------------------------------------------
# Tools

need=(emscripten dpkg-dev)
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "These packages are missing. Install them, then run this command again:"
    echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}"
    exit 1
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

# ---------------------------------------------------------------------------
# Libraries (once)

# The cache is keyed by this script and the compiler: a change to either
# builds the libraries afresh.
key=$( (cat "${BASH_SOURCE[0]}"; emcc --version 2>/dev/null | sed -n 1p) | sha256sum | cut -c1-16)
prefix=$cache/prefix-$key

fetch_sources() {
  local apt=$cache/apt src=$cache/src
  mkdir -p "$apt/lists/partial" "$apt/archives/partial" "$src"
  cat > "$apt/sources.list" <<LIST
deb-src http://deb.debian.org/debian bookworm main
deb-src http://deb.debian.org/debian bookworm-updates main
LIST
  local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
              -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache::archives=$apt/archives"
              -o APT::Sandbox::User=root)
  log "apt-get update (private source list)"
  apt-get "${opts[@]}" -qq update
  (cd "$src" && apt-get "${opts[@]}" -qq source --download-only "${packages[@]}")
}

# Checks every file a .dsc lists against its SHA-256, then unpacks it.
verify_and_unpack() {
  local name=$1 src=$cache/src dsc
  dsc=$(ls "$src/${name}"_*.dsc | sort -V | tail -n 1)
  [ -f "$dsc" ] || { echo "no .dsc for $name" >&2; return 1; }
  awk '/^Checksums-Sha256:/ {on=1; next} /^[^ ]/ {on=0} on && NF==3 {print $1 "  " $3}' "$dsc" \
    > "$src/$name.sha256"
  [ -s "$src/$name.sha256" ] || { echo "$dsc lists no SHA-256 sums" >&2; return 1; }
  (cd "$src" && sha256sum --quiet -c "$name.sha256")
  local dir=$cache/unpacked/$name
  rm -rf "$dir"
  mkdir -p "$cache/unpacked"
  dpkg-source --no-check -x "$dsc" "$dir" > /dev/null
  echo "$dir"
}

# Size and feature checks run their test programs under node; emscripten's
# default runner flags are refused by current node, and node's own fetch
# cannot load the .wasm from a file path, so the runner is spelled out.
emulator="$(command -v node);--no-experimental-fetch"

# cmake_lib DIR [TARGET...] -- [CMAKE ARGS...]: builds the targets (all when
# none are named) and installs.
cmake_lib() {
  local dir=$1; shift
  local targets=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do targets+=(--target "$1"); shift; done
  [ $# -gt 0 ] && shift
  emcmake cmake -S "$dir" -B "$dir/_web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DBUILD_TESTING=OFF "-DCMAKE_CROSSCOMPILING_EMULATOR=$emulator" "$@" > "$dir/_web.log"
  cmake --build "$dir/_web" -j "$jobs" "${targets[@]}" >> "$dir/_web.log"
  cmake --install "$dir/_web" >> "$dir/_web.log"
}

build_lib() {
  local name=$1 dir
  dir=$(verify_and_unpack "$name")
  log "building $name"
  case $name in
    zlib)
      (cd "$dir" && CFLAGS=-O2 emconfigure ./configure --static --prefix="$prefix" > _web.log &&
        emmake make -j "$jobs" libz.a >> _web.log && emmake make install >> _web.log) ;;
    libogg) cmake_lib "$dir" -- -DINSTALL_DOCS=OFF ;;
    libvorbis) cmake_lib "$dir" -- ;;
    flac) cmake_lib "$dir" FLAC -- -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOCS=OFF \
            -DBUILD_CXXLIBS=OFF -DINSTALL_MANPAGES=OFF -DWITH_OGG=ON -DWITH_STACK_PROTECTOR=OFF ;;
    opus) cmake_lib "$dir" -- -DOPUS_BUILD_PROGRAMS=OFF -DOPUS_BUILD_TESTING=OFF \
            -DOPUS_STACK_PROTECTOR=OFF -DOPUS_FORTIFY_SOURCE=OFF ;;
    libsndfile) cmake_lib "$dir" -- -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF \
            -DBUILD_REGTEST=OFF -DENABLE_CPACK=OFF -DENABLE_EXTERNAL_LIBS=ON \
            -DENABLE_MPEG=OFF -DENABLE_PACKAGE_CONFIG=ON -DINSTALL_MANPAGES=OFF ;;
    libzip) cmake_lib "$dir" -- -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF \
            -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF -DENABLE_WINDOWS_CRYPTO=OFF \
            -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF -DBUILD_TOOLS=OFF \
            -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF ;;
    openjpeg2) cmake_lib "$dir" -- -DBUILD_CODEC=OFF -DBUILD_JPIP=OFF -DBUILD_DOC=OFF ;;
    libsdl2) cmake_lib "$dir" -- -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
            -DSDL_TESTS=OFF -DSDL_PTHREADS=OFF ;;
  esac
}

if [ ! -f "$prefix/.complete" ]; then
  started=$(date +%s)
  rm -rf "$prefix"
  mkdir -p "$prefix"
  fetch_sources
  for p in "${packages[@]}"; do build_lib "$p"; done
  touch "$prefix/.complete"
  log "libraries built in $(( $(date +%s) - started )) s into $prefix"
fi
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
