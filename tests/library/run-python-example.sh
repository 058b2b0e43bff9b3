#!/usr/bin/env bash
# run-python-example.sh PREFIX SOURCE_DIR: runs examples/markup-view.py against the widget's
# typelib installed in PREFIX, with the GI_TYPELIB_PATH the README gives and no LD_LIBRARY_PATH,
# on an X server of its own, and expects its activate-link handler to report a click and Enter.
# SANITIZER_PRELOAD (the sanitizer build) names the runtimes an instrumented library needs first.
set -euo pipefail
prefix=$1
source=$2
unset LD_LIBRARY_PATH
export GI_TYPELIB_PATH=$prefix/lib/girepository-1.0
if [ -n "${SANITIZER_PRELOAD:-}" ]; then
  # Python's own allocations are no leak of the library's.
  export LD_PRELOAD=$SANITIZER_PRELOAD ASAN_OPTIONS=detect_leaks=0
fi
"$source/tests/view/with-xvfb.sh" "$source/tests/library/click-markup-view.sh" "$source/examples/markup-view.py"
