#!/usr/bin/env bash
# Sets up the machine, builds, and starts the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "orvanto2 needs a display; without one, start it under Xvfb: xvfb-run -a $root/build/release/app/orvanto2" >&2
  exit 1
fi
exec "$root/build/release/app/orvanto2"
