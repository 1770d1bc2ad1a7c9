#!/usr/bin/env bash
# Builds Brightpath for web browsers (WebAssembly) into build/web/out: index.html, the game's
# .js, .wasm and the preloaded content pack (.data). Serve that folder over HTTP to play.
#
# The libraries come from Debian's source packages, built with Debian's emscripten by
# scripts/web-deps.sh into a prefix cached outside the clone (keyed on that script's content).
#
#   scripts/web-build.sh              build (libraries once, then the game)
#   BP_JOBS=N scripts/web-build.sh    parallel jobs (default 4)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${BP_JOBS:-4}"
build="$root/build/web"
out="$build/out"

# --- Debian packages -------------------------------------------------------------------------
packages=(emscripten dpkg-dev debian-archive-keyring cmake ninja-build gzip)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
fi

unset EM_CACHE
export NODE_PATH=/usr/share/nodejs
prefix="$("$root/scripts/web-deps.sh")"

# --- The game --------------------------------------------------------------------------------
mkdir -p "$build"
emulator="$build/node-emulator"
printf '#!/bin/sh\nexec node --no-experimental-fetch "$@"\n' >"$emulator"
chmod +x "$emulator"
echo "web-build: building the game"
emcmake cmake -S "$root" -B "$build/game" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release \
  -DBP_BUILD_TESTS=OFF -DBP_BUILD_BENCH=OFF \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" \
  -Dvorbisfile_LINK_LIBRARIES="$prefix/lib/libvorbisfile.a;$prefix/lib/libvorbis.a;$prefix/lib/libogg.a" \
  >"$build/configure.log" 2>&1 || { tail -40 "$build/configure.log"; exit 1; }
cmake --build "$build/game" -j "$jobs" --target brightpath

rm -rf "$out"
mkdir -p "$out"
cp "$build/game/app/brightpath.js" "$build/game/app/brightpath.wasm" \
  "$build/game/app/brightpath.data" "$root/web/index.html" "$out/"
size() { stat -c %s "$1"; }
gz() { gzip -9 -c "$1" | wc -c; }
for f in brightpath.wasm brightpath.data brightpath.js; do
  printf 'web-build: %-16s %9d bytes, %9d gzipped\n' "$f" "$(size "$out/$f")" "$(gz "$out/$f")"
done
echo "web-build: done; serve $out over HTTP (e.g. python3 -m http.server -d $out) and open it"
