#!/usr/bin/env bash
# Builds the libraries the game links, for WebAssembly, from Debian's source packages, into a cache
# outside the source tree. The cache is keyed on this recipe and the compiler, so a second run with
# nothing changed only prints where it is.
# Usage: scripts/web/deps.sh            builds when needed, prints the prefix on standard output
#        scripts/web/deps.sh --prefix   prints the prefix it would use, builds nothing
#        scripts/web/deps.sh --check    exits 0 when the cache is current, 1 otherwise
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=env.sh
. "$here/env.sh"

key_input() {
  cat "$here/deps.sh"
  emcc --version 2>/dev/null | head -n 1
}
key="$(key_input | sha256sum | cut -c1-16)"
prefix="$BASTION_WEB_CACHE/deps-$key"

case "${1:-}" in
  --prefix) echo "$prefix"; exit 0 ;;
  --check) [ -f "$prefix/.complete" ]; exit $? ;;
esac

if [ -f "$prefix/.complete" ]; then
  echo "Web dependencies are current: $prefix" >&2
  echo "$prefix"
  exit 0
fi

jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}"
work="$BASTION_WEB_CACHE/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
start=$(date +%s)
log() { echo "[web deps $(($(date +%s) - start))s] $*" >&2; }

# Source packages through an apt state of our own: the machine's apt configuration stays as it is.
apt_dir="$BASTION_WEB_CACHE/apt"
mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
cat > "$apt_dir/parts/debian-src.sources" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
apt_opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/parts"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
          -o APT::Sandbox::User=root)
sources=(libsdl2 freetype libsdl2-ttf libsdl2-mixer box2d sqlite3 nettle fmtlib)
log "fetching source packages"
mkdir -p "$BASTION_WEB_CACHE/src"
(cd "$BASTION_WEB_CACHE/src" &&
  { apt-get "${apt_opts[@]}" source --download-only "${sources[@]}" >/dev/null 2>&1 ||
    { apt-get "${apt_opts[@]}" update >/dev/null &&
      apt-get "${apt_opts[@]}" source --download-only "${sources[@]}" >/dev/null; }; })
for dsc in "$BASTION_WEB_CACHE"/src/*.dsc; do
  # apt has checked the files against the signed index; dpkg-source lacks the uploaders' keys.
  (cd "$work" && dpkg-source --skip-patches -x "$dsc" >/dev/null 2>&1)
done
src_of() { find "$work" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n 1; }

emcmake_build() { # name source-dir cmake-options...
  local name="$1" dir="$2"
  shift 2
  log "building $name"
  emcmake cmake -S "$dir" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$BASTION_NODE" "$@" > "$work/$name.log" 2>&1 ||
    { tail -n 30 "$work/$name.log" >&2; return 1; }
  cmake --build "$work/build-$name" --parallel "$jobs" >> "$work/$name.log" 2>&1 &&
    cmake --install "$work/build-$name" >> "$work/$name.log" 2>&1 ||
    { tail -n 30 "$work/$name.log" >&2; return 1; }
}

# pkg-config file for a library whose static build installs none.
write_pc() { # name version libs requires
  mkdir -p "$prefix/lib/pkgconfig"
  cat > "$prefix/lib/pkgconfig/$1.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: $1
Description: $1 (static, WebAssembly)
Version: $2
Requires: $4
Libs: -L\${libdir} $3
Cflags: -I\${includedir}/SDL2 -I\${includedir}
EOF
}

emcmake_build sdl2 "$(src_of libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_THREADS=OFF &
sdl_pid=$!
emcmake_build freetype "$(src_of freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
emcmake_build box2d "$(src_of box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF
emcmake_build fmt "$(src_of fmtlib)" -DFMT_TEST=OFF -DFMT_DOC=OFF

log "building sqlite"
sqlite_dir="$(src_of sqlite3)"
(cd "$sqlite_dir" && ./configure --disable-tcl > "$work/sqlite.log" 2>&1 &&
  make -j"$jobs" sqlite3.c >> "$work/sqlite.log" 2>&1) ||
  { tail -n 30 "$work/sqlite.log" >&2; exit 1; }
mkdir -p "$prefix/include" "$prefix/lib"
emcc -Os -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$sqlite_dir/sqlite3.c" \
  -o "$work/sqlite3.o"
emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
cp "$sqlite_dir/sqlite3.h" "$sqlite_dir/sqlite3ext.h" "$prefix/include/"

log "building nettle"
nettle_dir="$(src_of nettle)"
(cd "$nettle_dir" && emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$prefix" \
    --disable-assembler --disable-public-key --disable-shared --disable-documentation \
    --disable-openssl > "$work/nettle.log" 2>&1 &&
  emmake make -j"$jobs" >> "$work/nettle.log" 2>&1 &&
  touch config.h.in stamp-h.in && emmake make install >> "$work/nettle.log" 2>&1) ||
  { tail -n 30 "$work/nettle.log" >&2; exit 1; }

wait "$sdl_pid"
emcmake_build sdl2_ttf "$(src_of libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_SAMPLES=OFF
emcmake_build sdl2_mixer "$(src_of libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
  -DSDL2MIXER_WAVE=ON
write_pc SDL2_ttf 2.20.1 "-lSDL2_ttf -lfreetype" "sdl2"
write_pc SDL2_mixer 2.6.2 "-lSDL2_mixer" "sdl2"

# Header-only libraries come from the machine's -dev packages, copied on their own: the whole of
# /usr/include would put glibc's headers ahead of emscripten's.
log "copying header-only libraries"
cp -r /usr/include/nlohmann /usr/include/glm /usr/include/CLI /usr/include/stb "$prefix/include/"
mkdir -p "$prefix/share/cmake"
cp -r /usr/share/cmake/nlohmann_json /usr/share/cmake/glm "$prefix/share/cmake/"

rm -rf "$work"
touch "$prefix/.complete"
log "done: $prefix"
echo "$prefix"
