# The libraries the browser build links, built from Debian's source
# packages with Emscripten. Sourced by build.sh, which sets: cache, prefix,
# jobs, emulator and log. The library cache is keyed by this file, so a
# change here builds them afresh.

# Source packages, in build order. libsndfile decodes Vorbis only when it is
# built with FLAC and Opus as well, so those two come along.
packages=(zlib libogg libvorbis flac opus libsndfile libzip openjpeg2 libsdl2)

# Sources come through apt with a private source list, so the machine's own
# apt set-up is left alone. apt checks each .dsc against the signed Sources
# index; verify_and_unpack checks every file the .dsc names.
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

# Checks every file the newest .dsc of a package lists against its SHA-256,
# unpacks it (Debian's patches applied) and prints the folder.
verify_and_unpack() {
  local name=$1 src=$cache/src dsc
  dsc=$(ls "$src/${name}"_*.dsc | sort -V | tail -n 1)
  [ -f "$dsc" ] || { echo "no .dsc for $name" >&2; return 1; }
  awk '/^Checksums-Sha256:/ {on=1; next} /^[^ ]/ {on=0} on && NF==3 {print $1 "  " $3}' "$dsc" \
    > "$src/$name.sha256"
  [ -s "$src/$name.sha256" ] || { echo "$dsc lists no SHA-256 sums" >&2; return 1; }
  (cd "$src" && sha256sum --quiet -c "$name.sha256") >&2
  local dir=$cache/unpacked/$name
  rm -rf "$dir"
  mkdir -p "$cache/unpacked"
  dpkg-source --no-check -x "$dsc" "$dir" > /dev/null
  echo "$dir"
}

# cmake_lib DIR [TARGET...] -- [CMAKE ARGS...]: configures, builds the
# targets (all when none are named) and installs into the prefix.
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

# configure_lib DIR [CONFIGURE ARGS...]: the same for an autotools build.
# The host named is any 32-bit one the package's config.sub knows: it only
# tells configure not to run what it compiles.
configure_lib() {
  local dir=$1; shift
  (cd "$dir" && emconfigure ./configure --host=i686-pc-linux-gnu --prefix="$prefix" \
      --disable-shared --enable-static \
      "$@" > _web.log &&
    emmake make -j "$jobs" >> _web.log && emmake make install >> _web.log)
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
    # Debian's opus tarball lacks a file its CMake build needs.
    opus) CFLAGS=-O2 configure_lib "$dir" --disable-doc --disable-extra-programs \
            --disable-intrinsics --disable-stack-protector --disable-rtcd --disable-asm ;;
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

# Builds what is not built yet; a run cut short goes on where it stopped.
build_libraries() {
  mkdir -p "$prefix"
  local p pending=()
  for p in "${packages[@]}"; do [ -f "$prefix/.built-$p" ] || pending+=("$p"); done
  [ ${#pending[@]} -eq 0 ] && return 0
  fetch_sources
  for p in "${pending[@]}"; do
    build_lib "$p"
    touch "$prefix/.built-$p"
  done
}
