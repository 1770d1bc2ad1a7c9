#!/usr/bin/env bash
# Builds the libraries of the web build from Debian's source packages with Debian's emscripten:
# zlib, libpng, Box2D, nlohmann-json, Ogg/Vorbis, FreeType, SDL2 and its image, mixer and ttf
# parts, static, into one prefix cached outside the clone under
# ~/.cache/brightpath-web/<hash of this script>; a change of this script builds them again.
# Prints the prefix. Called by scripts/web-build.sh (which installs the Debian packages).
set -euo pipefail
jobs="${BP_JOBS:-4}"

# Debian's emscripten: its system libraries are prebuilt inside the package (no EM_CACHE), and
# its tools need Debian's node modules whatever node is first on the PATH.
unset EM_CACHE
export NODE_PATH=/usr/share/nodejs

key="$(sha256sum "$0" | cut -c1-16)"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/brightpath-web/$key"
prefix="$cache/prefix"
mkdir -p "$cache"

# Configure checks run their test programs under node; emcmake's own choice passes a flag that
# recent node refuses, which makes every such check fail without a word.
emulator="$cache/node-emulator"
printf '#!/bin/sh\nexec node --no-experimental-fetch "$@"\n' >"$emulator"
chmod +x "$emulator"

cmake_lib() {  # cmake_lib SOURCE_DIR [CMAKE ARG]...
  local src="$1"
  shift
  local bdir="$src/_web_build"
  emcmake cmake -S "$src" -B "$bdir" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$stage" -DCMAKE_PREFIX_PATH="$stage" \
    -DCMAKE_FIND_ROOT_PATH="$stage" -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" \
    "$@" >"$bdir.log" 2>&1 || { tail -40 "$bdir.log"; return 1; }
  cmake --build "$bdir" -j "$jobs" >>"$bdir.log" 2>&1 || { tail -40 "$bdir.log"; return 1; }
  cmake --install "$bdir" >>"$bdir.log" 2>&1 || { tail -40 "$bdir.log"; return 1; }
}

build_libraries() {
  local work="$cache/work" apt="$cache/apt"
  stage="$cache/prefix.partial"
  rm -rf "$work" "$stage"
  mkdir -p "$work" "$stage" "$apt/parts" "$apt/lists/partial" "$apt/cache/archives/partial"

  # Sources through a private list and state, leaving the machine's apt setup alone.
  local uri suite
  uri="$(sed -n 's/^URIs:[[:space:]]*\([^[:space:]]*debian\)[[:space:]]*$/\1/p' \
    /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)"
  uri="${uri:-http://deb.debian.org/debian}"
  suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
  cat >"$apt/parts/brightpath-src.sources" <<EOF
Types: deb-src
URIs: $uri
Suites: $suite
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  local aptopts=(-o Dir::Etc::sourcelist=/dev/null -o Dir::Etc::sourceparts="$apt/parts"
    -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" -o APT::Sandbox::User=root
    -o Debug::NoLocking=1 -qq)
  echo "web-deps: fetching the library sources" >&2
  apt-get "${aptopts[@]}" update
  local sources=(zlib libpng1.6 box2d nlohmann-json3 libogg libvorbis freetype libsdl2
    libsdl2-image libsdl2-mixer libsdl2-ttf)
  (cd "$work" && apt-get "${aptopts[@]}" source --download-only "${sources[@]}" >/dev/null)
  local dsc
  for dsc in "$work"/*.dsc; do
    (cd "$work" && dpkg-source -q -x "$dsc" >/dev/null 2>&1)
  done
  src() { find "$work" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1; }

  echo "web-deps: building the libraries (a few minutes, once)" >&2
  (cd "$(src zlib)" && CHOST=wasm32 emconfigure ./configure --static --prefix="$stage" \
    >../zlib.log 2>&1 && emmake make -j "$jobs" libz.a >>../zlib.log 2>&1 &&
    emmake make install >>../zlib.log 2>&1) || { tail -30 "$work/zlib.log"; return 1; }
  cmake_lib "$(src libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$stage"
  cmake_lib "$(src box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
    -DBOX2D_BUILD_DOCS=OFF
  cmake_lib "$(src nlohmann-json3)" -DJSON_BuildTests=OFF -DJSON_Install=ON
  cmake_lib "$(src libogg)" -DINSTALL_DOCS=OFF
  cmake_lib "$(src libvorbis)"
  cmake_lib "$(src freetype)" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DZLIB_ROOT="$stage"
  cmake_lib "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
  local off=()
  local f
  for f in AVIF GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do
    off+=("-DSDL2IMAGE_$f=OFF")
  done
  cmake_lib "$(src libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_TESTS=OFF "${off[@]}"
  local vorbis="$stage/lib/libvorbisfile.a;$stage/lib/libvorbis.a;$stage/lib/libogg.a"
  cmake_lib "$(src libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_TESTS=OFF \
    -Dvorbisfile_LINK_LIBRARIES="$vorbis"
  cmake_lib "$(src libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_SAMPLES=OFF
  rm -rf "$prefix"
  mv "$stage" "$prefix"
  rm -rf "$work"
  # Prefixes of earlier versions of this script are never used again.
  find "$(dirname "$cache")" -mindepth 1 -maxdepth 1 ! -name "$key" ! -name "$key.lock" \
    -exec rm -rf {} +
}

start=$SECONDS
(
  flock 9
  if [ ! -d "$prefix" ]; then build_libraries; fi
) 9>"$cache.lock"
echo "web-deps: libraries ready ($((SECONDS - start)) s)" >&2

echo "$prefix"
