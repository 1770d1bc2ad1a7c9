#!/usr/bin/env bash
# Soak test: the Playing scene (level 1) played headless for FRAMES frames of random input
# (keys held and let go, touches, clicks; the same SEED gives the same input), then the peak
# memory. Sampled as it runs, the memory of the release build must stay flat: after the first
# fifth of the run it may grow by at most 5 % + 4 MB, or the soak fails.
#
#   scripts/soak.sh [FRAMES] [PRESET] [SEED]     defaults: 200000 release 1
#   scripts/soak.sh 20000 dev                    the sanitizer build (ASan + UBSan)
#
# The preset's build must exist (cmake --build --preset PRESET).
set -euo pipefail
cd "$(dirname "$0")/.."
frames=${1:-200000}
preset=${2:-release}
seed=${3:-1}
bin=build/$preset/app/brightpath
[ -x "$bin" ] || { echo "soak.sh: no $bin; build the $preset preset first" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Random play: every few frames a key changes state or a finger taps the lower half of the
# screen, where the controls are. Escape and the pause button at the top stay out: the pause
# panel would stop play for the rest of the run.
awk -v seed="$seed" -v frames="$frames" 'BEGIN {
  srand(seed)
  split("Left Right Up Down Space K L C", keys, " ")
  f = 0
  while (f < frames) {
    f += 1 + int(rand() * 12)
    if (f >= frames) break
    r = rand()
    if (r < 0.8) {
      k = keys[1 + int(rand() * 8)]
      printf "%d %s %s\n", f, (held[k] ? "release" : "press"), k
      held[k] = !held[k]
    } else if (r < 0.95) {
      printf "%d touch-down 1 %.3f %.3f\n", f, rand(), 0.5 + rand() / 2
      printf "%d touch-up 1\n", f + 2 + int(rand() * 20)
    } else {
      printf "%d click %.3f %.3f\n", f, rand(), 0.5 + rand() / 2
    }
  }
}' | sort -s -n -k1,1 >"$work/input.txt"
# Lives enough that random play never reaches the game-over panel.
mkdir -p "$work/data"
echo '{"Lives": 1000000}' >"$work/data/prefs.json"

"$bin" --headless --level 1 --frames "$frames" --seed "$seed" --input "$work/input.txt" \
  --data-dir "$work/data" --dump-state "$work/state.json" --log "$work/log.txt" \
  >"$work/out.txt" 2>&1 &
pid=$!
samples=()
peak=0
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  [ -n "$rss" ] && samples+=("$rss")
  [ -n "$hwm" ] && [ "$hwm" -gt "$peak" ] && peak=$hwm
  sleep 0.1
done
set +e
wait "$pid"
rc=$?
set -e
if [ $rc -ne 0 ]; then
  echo "soak.sh: brightpath ended with $rc" >&2
  tail -n 30 "$work/out.txt" >&2
  exit 1
fi

n=${#samples[@]}
echo "soak: $frames frames ($preset, seed $seed), $(wc -l <"$work/input.txt") input events," \
  "game state $(grep -o '"gameState": *"[A-Za-z]*"' "$work/state.json" | grep -o '[A-Za-z]*"$' | tr -d '"')," \
  "$((1000000 - $(grep -o '"Lives": *[0-9]*' "$work/state.json" | grep -o '[0-9]*$' || echo 1000000))) lives lost"
echo "soak: peak memory $((peak / 1024)) MB; $n samples of resident memory"
if [ "$n" -lt 5 ]; then
  echo "soak: the run was too short to judge the memory over time"
  exit 0
fi
if [ "$preset" != release ]; then
  # A sanitizer build keeps freed memory in quarantine, so its memory rises for a while by
  # design; it reports leaks itself at exit (which fails the run above).
  echo "soak: memory flatness is judged on the release build"
  exit 0
fi
early=${samples[$((n / 5))]}
late=${samples[$((n - 1))]}
echo "soak: resident memory $((early / 1024)) MB after a fifth of the run, $((late / 1024)) MB at the end"
limit=$((early + early / 20 + 4096))
if [ "$late" -gt "$limit" ]; then
  echo "soak: memory grew by $(((late - early) / 1024)) MB over the run (limit 5 % + 4 MB)" >&2
  exit 1
fi
echo "soak: memory flat"
