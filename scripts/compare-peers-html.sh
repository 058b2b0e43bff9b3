#!/usr/bin/env bash
# Times orvanto-render --png against FLTK 1.3's Fl_Help_View, which reads HTML natively, as whole
# processes on the real HTML files of tests/html/debian-files.txt: compare-peers.sh on those
# files, each read as its encoding sniffing says (ENCODING, default auto). RUNS and JOBS as there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mapfile -t files < <(grep -v '^#' "$root/tests/html/debian-files.txt" | awk 'NF >= 2 { print $2 }')
ENCODING=${ENCODING:-auto} exec "$root/scripts/compare-peers.sh" "${files[@]}"
