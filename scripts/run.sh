#!/usr/bin/env bash
# Sets up the machine, builds, and shows the demonstration markup.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo
exec "$root/build/release/tools/orvanto-render" --pieces "$root/examples/demo.markup"
