#!/usr/bin/env bash
# window-timings.sh [BUILD] [MIB] [ROUNDS] [OPTION]: the window with a long file on an X server of its own:
# start to first text, and the longest wait of a wheel notch during a reload and a resize.
# BUILD is an optimised build folder (build/rel by default); OPTION goes to the program, as
# --encoding=windows-1252 for the Windows-1252 text model. The file is numbered lines, or with
# PARAGRAPH=1 the same words in one paragraph without a tag.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/rel}
cmake --build "$build" --target window-timings orvanto2 >/dev/null
"$root/tests/view/with-xvfb.sh" "$build/bench/window-timings" "$build/app/orvanto2" "${2:-16}" "${3:-3}" ${4:+"$4"}
