#!/usr/bin/env bash
# Times orvanto-render --png against peers that lay out and paint the same documents, as whole
# processes, alternating runs: FLTK 1.3's Fl_Help_View (on an X server of its own) and Pango in
# one PangoLayout. Generated documents of 64 KiB, 1, 4 and 16 MiB in a view of 810 x 610 pixels
# (800 wide for the text): the whole document laid out, the top painted to PNG. Then an empty
# document against a process that only starts and exits, and the small hostile inputs alone.
# Prints medians (and extremes) of wall and CPU time, peak memory, and the ratios pair by pair.
# RUNS (default 7) sets the runs of each command; Pango runs 3 times and only up to 1 MiB (it
# takes minutes beyond). JOBS sets the build's parallel jobs. ENCODING (default utf-8, the text
# model a plain file gets) or windows-1252 chooses orvanto-render's text model.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir="$root/build/bench"
runs=${RUNS:-7}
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

ours() { echo "$tool" --png "$work/ours.png" --width 810 --height 610 --encoding="${ENCODING:-utf-8}" "$1"; }

for size in 65536 1048576 4194304 16777216; do
  doc="$work/doc-$size.markup"
  "$bench/write-markup" "$size" >"$doc"
  echo "== $size bytes: A orvanto-render, B Fl_Help_View"
  "$bench/time-processes" "$runs" $(ours "$doc") -- "$bench/fltk-peer" "$doc" "$work/fltk.png"
  if [ "$size" -le 1048576 ]; then
    "$bench/pango-markup" "$doc" >"$work/doc-$size.pango"
    echo "== $size bytes: A orvanto-render, B Pango"
    "$bench/time-processes" 3 $(ours "$doc") -- "$bench/pango-peer" "$work/doc-$size.pango" "$work/pango.png"
  fi
done

: >"$work/empty.markup"
echo "== empty document: A orvanto-render, B a process that starts and exits"
"$bench/time-processes" "$runs" $(ours "$work/empty.markup") -- /bin/true

for input in "10000000 crlf" "15000000 fonts" "8000000 breaks" "200000000 words"; do
  set -- $input
  "$bench/write-markup" "$1" "$2" >"$work/hostile.markup"
  echo "== $2, $1 bytes: orvanto-render"
  "$bench/time-processes" 3 $(ours "$work/hostile.markup")
done
