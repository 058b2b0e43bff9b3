#!/usr/bin/env bash
# Sets up the machine, builds the program (and nothing else: no tests, no benchmarks), and starts it
# with the arguments given (a markup file, options).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build/release" -j "$(nproc)" --target orvanto2
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "orvanto2 needs a display; without one, start it under Xvfb: xvfb-run -a $root/build/release/app/orvanto2" >&2
  exit 1
fi
exec "$root/build/release/app/orvanto2" "$@"
