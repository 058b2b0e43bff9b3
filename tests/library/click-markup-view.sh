#!/usr/bin/env bash
# click-markup-view.sh PROGRAM: on the X server of DISPLAY, starts the markup-view example,
# hovers and clicks its link, and expects its activate-link handler to print the target once.
set -euo pipefail
program=$1
work=$(mktemp -d)
"$program" >"$work/out" 2>"$work/err" &
pid=$!
cleanup() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Orvanto markup view$' | head -n 1)
# The link "a link" stands at the centre of the 400 x 300 view.
xdotool mousemove --sync --window "$window" 200 148
sleep 0.3
xdotool click 1
expected="activate-link: https://example.org/orvanto"
for _ in $(seq 100); do
  grep -qxF "$expected" "$work/out" && break
  sleep 0.1
done
sleep 0.3
if [ "$(grep -cxF "$expected" "$work/out" || true)" != 1 ]; then
  echo "click-markup-view.sh: expected one line '$expected'; the program printed:" >&2
  cat "$work/out" "$work/err" >&2
  exit 1
fi
echo "$expected"
