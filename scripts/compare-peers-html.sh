#!/usr/bin/env bash
# Times orvanto-render --png against FLTK 1.3's Fl_Help_View, which reads HTML natively, as whole
# processes on the real HTML files of tests/html/debian-files.txt, alternating runs, in a view of
# 810 x 610 pixels: the whole document laid out, the top painted to PNG. Prints medians (and
# extremes) of wall and CPU time, peak memory, and the ratios file by file. RUNS (default 7) sets
# the runs of each command, JOBS the build's parallel jobs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir="$root/build/bench"
runs=${RUNS:-7}
"$root/scripts/setup.sh" libfltk1.3-dev
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANTO_BENCHMARKS=ON >/dev/null
cmake --build "$dir" -j "${JOBS:-$(nproc)}" --target orvanto-render time-processes fltk-peer >/dev/null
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

grep -v '^#' "$root/tests/html/debian-files.txt" | while read -r package file; do
  [ -n "$file" ] || continue
  echo "== $file ($package, $(stat -c %s "$file") bytes): A orvanto-render, B Fl_Help_View"
  "$bench/time-processes" "$runs" "$tool" --png "$work/ours.png" --width 810 --height 610 "$file" -- \
    "$bench/fltk-peer" "$file" "$work/fltk.png"
done
