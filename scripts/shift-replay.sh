#!/bin/sh
# Moves every event of input scripts FRAMES frames later (earlier when negative) and lengthens
# the matching NAME.expect.json's "--frames" by the same amount, e.g. after a change of how
# long a level takes to start:
#   scripts/shift-replay.sh 90 content/replays/level-01.txt
set -eu
if [ $# -lt 2 ]; then
  echo "usage: $0 FRAMES SCRIPT.txt..." >&2
  exit 2
fi
shift_by=$1
shift
for script in "$@"; do
  awk -v d="$shift_by" '
    /^[0-9]+[ \t]/ { n = $1 + d; if (n < 0) n = 0; sub(/^[0-9]+/, n); print; next }
    { print }' "$script" >"$script.tmp"
  mv "$script.tmp" "$script"
  expect="${script%.txt}.expect.json"
  if [ -f "$expect" ]; then
    python3 - "$expect" "$shift_by" <<'PY'
import re, sys
path, d = sys.argv[1], int(sys.argv[2])
text = open(path).read()
text = re.sub(r'("--frames",\s*")(\d+)(")', lambda m: m.group(1) + str(int(m.group(2)) + d) + m.group(3), text, count=1)
open(path, "w").write(text)
PY
  fi
done
