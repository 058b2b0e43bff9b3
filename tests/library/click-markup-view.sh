#!/usr/bin/env bash
# click-markup-view.sh PROGRAM: on the X server of DISPLAY, starts the markup-view example,
# hovers and clicks its link, and expects its activate-link handler to print the target once;
# then Shift+Tab, which comes in at the last link wherever the focus was, and Enter, once more.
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
# expect COUNT HOW: waits for COUNT lines of the target, and no more.
expect() {
  for _ in $(seq 100); do
    [ "$(grep -cxF "$expected" "$work/out" || true)" -ge "$1" ] && break
    sleep 0.1
  done
  sleep 0.3
  if [ "$(grep -cxF "$expected" "$work/out" || true)" != "$1" ]; then
    echo "click-markup-view.sh: expected $1 lines '$expected' after $2; the program printed:" >&2
    cat "$work/out" "$work/err" >&2
    exit 1
  fi
  echo "$2: $expected"
}
expect 1 "a click"
xdotool key shift+Tab Return
expect 2 "Shift+Tab and Enter"
