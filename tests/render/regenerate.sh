#!/usr/bin/env bash
# Rewrites the expected dumps after a deliberate change; review the diff before committing.
# usage: tests/render/regenerate.sh BUILD_DIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
tool=$1/tools/orvanto-render
for mode in pieces runs; do
  [ -d "$here/$mode" ] && "$here/check-dumps.sh" "$tool" "$mode" "$here/$mode" --update
done
echo "regenerated; see git diff $here"
