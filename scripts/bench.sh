#!/usr/bin/env bash
# Builds an optimised tree and runs the benchmarks: reading markup, layout of text in Windows-1252
# against UTF-8, and documents of 16 KiB to 4 MiB laid out, painted and hovered in an 800-pixel
# view, side by side with Pango (the larger documents take Pango minutes). Extra arguments go to the document benchmark, e.g.
# --benchmark_filter=BM_HoverRepaint.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir="$root/build/bench"
"$root/scripts/setup.sh" libfltk1.3-dev
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANTO_BENCHMARKS=ON >/dev/null
cmake --build "$dir" -j "$(nproc)" --target read_markup_bench document_bench encoding_layout_bench
"$dir/bench/read_markup_bench" --benchmark_filter='BM_SplitMarkup/'
"$dir/bench/encoding_layout_bench" --benchmark_counters_tabular=true
"$dir/bench/document_bench" --benchmark_counters_tabular=true "$@"
