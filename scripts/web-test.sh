#!/usr/bin/env bash
# Tests the web build (scripts/web-build.sh first) in Debian's Chromium, headless, emulating a
# phone in landscape: first frame, keyboard and two-finger touch play, progress kept across a
# reload, and replays that end as the native runs do. Prints one line per check, the measured
# figures (first frame, frame rate) and "N passed, N failed"; screenshots go to build/web/test/.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build/web/out"
native="$root/build/release/app/brightpath"
if [ ! -f "$out/brightpath.wasm" ]; then
  echo "web-test: no web build in $out (run scripts/web-build.sh first)" >&2
  exit 1
fi

missing=()
dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed" ||
  missing+=(chromium)
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
fi

# The browser driver from npm, kept outside the clone (it never downloads a browser).
puppeteer_version=26.3.0
modules="${XDG_CACHE_HOME:-$HOME/.cache}/brightpath-web-test/puppeteer-core-$puppeteer_version"
if [ ! -f "$modules/node_modules/puppeteer-core/package.json" ]; then
  mkdir -p "$modules"
  (cd "$modules" && echo '{"private": true}' >package.json &&
    npm install --silent --no-audit --no-fund "puppeteer-core@$puppeteer_version" >/dev/null)
fi

# The native build plays the same replay for the comparison.
if [ ! -x "$native" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j "${BP_JOBS:-4}" --target brightpath
fi

test_dir="$root/build/web/test"
mkdir -p "$test_dir"
cp "$root/web/test/web_test.mjs" "$modules/web_test.mjs"
BP_WEB_OUT="$out" BP_ROOT="$root" BP_NATIVE="$native" BP_SHOTS="$test_dir" \
  BP_CHROMIUM="$(command -v chromium)" node "$modules/web_test.mjs"
