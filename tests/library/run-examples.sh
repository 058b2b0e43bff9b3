#!/usr/bin/env bash
# run-examples.sh BIN_DIR SOURCE_DIR ORVANTO_RENDER: runs the examples built in BIN_DIR. The
# C++ one must lay the demonstration markup out as orvanto-render does and write a PNG; the C
# one, on an X server of its own, must report a click on its link and Enter on it.
set -euo pipefail
bin=$1
source=$2
render=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

markup=$source/examples/demo.markup
summary=$("$bin/render-png" "$markup" "$work/demo.png" 400)
expected_height=$("$render" --width 400 --height 0 --runs "$markup" | sed -n 's/^{"docHeight":\([0-9]*\)}$/\1/p')
expected_runs=$(( $("$render" --width 400 --height 0 --runs "$markup" | wc -l) - 1 ))
if [ "$summary" != "height $expected_height, runs $expected_runs" ]; then
  echo "run-examples.sh: render-png gave '$summary', orvanto-render height $expected_height and $expected_runs runs" >&2
  exit 1
fi
if [ "$(head -c 8 "$work/demo.png" | od -An -tx1 | tr -d ' \n')" != 89504e470d0a1a0a ]; then
  echo "run-examples.sh: render-png wrote no PNG" >&2
  exit 1
fi
echo "render-png: $summary"

"$source/tests/view/with-xvfb.sh" "$source/tests/library/click-markup-view.sh" "$bin/markup-view"
