#!/usr/bin/env bash
# Builds the libFuzzer harnesses (preset `fuzz`: clang, ASan + UBSan) and runs every one for
# SECONDS (default 10) after replaying its whole corpus: seed files from the shipped content,
# the committed inputs of tests/fuzz/regressions/<harness>/ (earlier findings and hostile
# cases), and what earlier local runs kept in build/fuzz/corpus/<harness>/.
#
#   scripts/fuzz.sh [SECONDS] [HARNESS...]      e.g. scripts/fuzz.sh 60, scripts/fuzz.sh 30 scene
#   JOBS=N scripts/fuzz.sh ...                  harnesses run N at a time (default 2)
#
# Prints executions, coverage (edges) and features per harness. A finding (crash, leak, hang
# over 10 s, sanitizer report) fails the run with exit 1; the input is kept in
# build/fuzz/findings/<harness>/ and the harness's log is printed. Once the fault is mended,
# copy the input into tests/fuzz/regressions/<harness>/ so that every later run replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-10}
shift || true
jobs=${JOBS:-2}

all=(scene template tiled_map tileset object_template sprite_sheet animation project sound
     prefs input_script pixelart sfx score)
harnesses=("$@")
[ ${#harnesses[@]} -eq 0 ] && harnesses=("${all[@]}")

scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"${BUILD_JOBS:-$jobs}" | grep -v '^\[' || true

out=build/fuzz/run
rm -rf "$out"
mkdir -p "$out"

# The shipped files each harness starts from.
seeds_of() {
  case $1 in
    scene) ls content/scenes/*.json ;;
    template) find content/templates -name '*.json' ;;
    tiled_map) ls content/levels/*.tmj ;;
    tileset) ls content/levels/*.tsj ;;
    object_template) find content/levels -name '*.tj' ;;
    sprite_sheet) ls content/sprites/*.json ;;
    animation) ls content/animations/*.json ;;
    project) echo content/project.json ;;
    sound) ls -S content/sounds/*.wav | tail -n 3 ;;
    prefs) ;;
    input_script) find content/scripts content/replays tests/game/input/data -name '*.txt' 2>/dev/null ;;
    pixelart) ls content/art/*.pix ;;
    sfx) ls content/sounds/src/*.sfx ;;
    score) ls content/music/src/*.score content/sounds/src/*.score ;;
  esac
}

# TEXT repeated N times.
rep() {
  local i out=""
  for ((i = 0; i < $2; i++)); do out+=$1; done
  printf '%s' "$out"
}

# Hostile inputs too large to keep in the repository, made afresh: values, objects and layers
# nested thousands deep, overlong and binary text (each once crashed a loader).
hostile_inputs() {
  local dir=$1 n=5000
  local map='{"type":"map","orientation":"orthogonal","width":4,"height":2,"tilewidth":16,"tileheight":16,"infinite":false,"tilesets":[{"firstgid":1,"source":"tiles.tsj"}],"layers":['
  case $2 in
    template)
      { printf '{"object":'; rep '{"name":"N","children":[' $n; printf '{}'; rep ']}' $n; printf '}'; } >"$dir/deep_children.json"
      { printf '{"object":{"components":[{"kind":"SpriteRenderer","fields":{"sprite":'; rep '[' 20000; printf '}}]}}'; } >"$dir/deep_field_value.json"
      { printf '{"object":{"components":[{"kind":"Camera","fields":{"target":{"template":"'; rep x 20000; printf '\\u001b[2J"}}}]}}'; } >"$dir/long_reference.json" ;;
    scene)
      { printf '{"type":"scene","objects":['; rep '{"name":"N","children":[' $n; printf '{}'; rep ']}' $n; printf ']}'; } >"$dir/deep_objects.json" ;;
    tiled_map)
      { printf '%s' "$map"; rep '{"type":"group","name":"g","layers":[' $n; rep ']}' $n; printf ']}'; } >"$dir/deep_groups.tmj"
      { printf '%s' "$map"; printf '{"type":"objectgroup","name":"O","objects":[{"id":1,"type":"Player","x":0,"y":0,"properties":[{"name":"speed","type":"class","value":'; rep '{"a":' $n; printf 1; rep '}' $n; printf '}]}]}]}'; } >"$dir/deep_property_value.tmj" ;;
    prefs)
      { printf '{"Coins":'; rep '[' 20000; rep ']' 20000; printf '}'; } >"$dir/deep_arrays.json" ;;
    project)
      { printf '{"scenes":["Main"],"input":'; rep '{"a":' $n; printf 1; rep '}' $n; printf '}'; } >"$dir/deep_input.json" ;;
    sprite_sheet)
      { printf '{"frames":[],"meta":'; rep '[' 20000; printf '}'; } >"$dir/deep_meta.json" ;;
    animation)
      { printf '{"states":'; rep '[' 20000; printf '}'; } >"$dir/deep_states.json" ;;
    input_script)
      { printf '0 press '; rep A 100000; printf '\n'; } >"$dir/long_word.txt" ;;
  esac
}

run_one() {
  local h=$1
  local seed=$out/seed/$h corpus=build/fuzz/corpus/$h findings=build/fuzz/findings/$h
  local regressions=tests/fuzz/regressions/$h
  mkdir -p "$seed" "$corpus" "$findings" "$regressions"
  local f
  for f in $(seeds_of "$h"); do cp "$f" "$seed/"; done
  hostile_inputs "$seed" "$h"
  # The run's temporary packs go to a folder of its own, removed afterwards.
  local tmp
  tmp=$(mktemp -d)
  set +e
  TMPDIR=$tmp ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
    UBSAN_OPTIONS=print_stacktrace=1 \
    "build/fuzz/tests/fuzz/fuzz_$h" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$root/$findings/" \
    "$corpus" "$seed" "$regressions" >"$out/$h.log" 2>&1
  local rc=$?
  set -e
  rm -rf "$tmp"
  echo $rc >"$out/$h.rc"
}

running=0
for h in "${harnesses[@]}"; do
  if [ ! -x "build/fuzz/tests/fuzz/fuzz_$h" ]; then
    echo "fuzz.sh: no harness \"$h\" (harnesses: ${all[*]})" >&2
    exit 2
  fi
  run_one "$h" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

failed=0
printf '%-16s %12s %8s %8s %8s  %s\n' harness executions cov ft rss_mb result
for h in "${harnesses[@]}"; do
  log=$out/$h.log
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  rss=$(grep -o 'stat::peak_rss_mb: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo -)
  last=$(grep -E '#[0-9]+.*cov: ' "$log" | tail -n 1)
  cov=$(echo "$last" | grep -o 'cov: [0-9]*' | grep -o '[0-9]*' || echo -)
  ft=$(echo "$last" | grep -o 'ft: [0-9]*' | grep -o '[0-9]*' || echo -)
  result=ok
  if [ "$(cat "$out/$h.rc")" != 0 ]; then
    result="FINDING (see $log, input in build/fuzz/findings/$h/)"
    failed=1
  fi
  printf '%-16s %12s %8s %8s %8s  %s\n' "$h" "${execs:-0}" "${cov:--}" "${ft:--}" "${rss:--}" "$result"
done
if [ $failed -ne 0 ]; then
  for h in "${harnesses[@]}"; do
    if [ "$(cat "$out/$h.rc")" != 0 ]; then
      echo "---- $h ----"
      grep -v '^#\|^INFO\|^MS:\|^stat::' "$out/$h.log" | tail -n 60
    fi
  done
  exit 1
fi
