#!/usr/bin/env bash
# Rewrites the expected dumps and reference images after a deliberate change; review the diff
# (and look at the images) before committing.
# usage: tests/render/regenerate.sh BUILD_DIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
tool=$build/tools/orvanto-render
for mode in pieces runs; do
  "$here/check-dumps.sh" "$tool" "$mode" "$here/$mode" --update
done
"$here/check-pngs.sh" "$tool" "$build/tests/png-compare" "$here/png" "$build/tests/painted" --update
"$here/check-html.sh" "$tool" "$build/tests/png-compare" "$here/html" "$build/tests/painted-html" --update
echo "regenerated; see git diff $here"
