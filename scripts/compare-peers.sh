#!/usr/bin/env bash
# compare-peers.sh [FILE...]: times orvanto-render --png against peers that lay out and paint the
# same documents, as whole processes, in pairs run in an order drawn afresh for each pair: FLTK
# 1.3's Fl_Help_View (on an X server of its own) and Pango in one PangoLayout. Without files:
# generated documents of 64 KiB, 1, 4 and 16 MiB in a view of 810 x 610 pixels (800 wide for the
# text), the whole document laid out, the top painted to PNG; then an empty document against a
# process that only starts and exits, and the small hostile inputs alone. With files (HTML ones,
# say), each file against Fl_Help_View reading it itself. Prints medians and extremes of wall,
# user and system time, page faults and peak memory, and the ratios pair by pair: their median
# and their worst quarter.
# Every run is made in both text models, windows-1252 and utf-8, unless ENCODING names one.
# RUNS (default 7) sets the runs of each command; Pango runs 3 times and only up to 1 MiB (it
# takes minutes beyond). JOBS sets the build's parallel jobs; SEED the order of the pairs;
# RENDER_OPTIONS adds options to orvanto-render.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir="$root/build/bench"
runs=${RUNS:-7}
encodings=${ENCODING:-windows-1252 utf-8}
"$root/scripts/setup.sh" libfltk1.3-dev
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANTO_BENCHMARKS=ON >/dev/null
cmake --build "$dir" -j "${JOBS:-$(nproc)}" --target orvanto-render write-markup time-processes pango-markup pango-peer \
  fltk-peer >/dev/null
tool="$dir/tools/orvanto-render"
bench="$dir/bench"
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.05
done
export DISPLAY=":$(head -n 1 "$work/display")"

# ours ENCODING FILE: the command line of our process.
ours() { echo "$tool" --png "$work/ours.png" --width 810 --height 610 --encoding="$1" ${RENDER_OPTIONS:-} "$2"; }

# against-fltk FILE: both text models of ours against Fl_Help_View on FILE.
against_fltk() {
  for encoding in $encodings; do
    echo "== $(basename "$1"), $(stat -c %s "$1") bytes, $encoding: A orvanto-render, B Fl_Help_View"
    "$bench/time-processes" "$runs" $(ours "$encoding" "$1") -- "$bench/fltk-peer" "$1" "$work/fltk.png"
  done
}

if [ $# -gt 0 ]; then
  for file in "$@"; do
    against_fltk "$file"
  done
  exit 0
fi

for size in 65536 1048576 4194304 16777216; do
  doc="$work/doc-$size.markup"
  "$bench/write-markup" "$size" >"$doc"
  against_fltk "$doc"
  if [ "$size" -le 1048576 ]; then
    "$bench/pango-markup" "$doc" >"$work/doc-$size.pango"
    for encoding in $encodings; do
      echo "== $size bytes, $encoding: A orvanto-render, B Pango"
      "$bench/time-processes" 3 $(ours "$encoding" "$doc") -- "$bench/pango-peer" "$work/doc-$size.pango" "$work/pango.png"
    done
  fi
done

: >"$work/empty.markup"
for encoding in $encodings; do
  echo "== empty document, $encoding: A orvanto-render, B a process that starts and exits"
  "$bench/time-processes" "$runs" $(ours "$encoding" "$work/empty.markup") -- /bin/true
done

for input in "10000000 crlf" "15000000 fonts" "8000000 breaks" "200000000 words"; do
  set -- $input
  "$bench/write-markup" "$1" "$2" >"$work/hostile.markup"
  for encoding in $encodings; do
    echo "== $2, $1 bytes, $encoding: orvanto-render"
    "$bench/time-processes" 3 $(ours "$encoding" "$work/hostile.markup")
  done
done
