#!/usr/bin/env bash
# build-examples.sh pkg-config|cmake PREFIX WORK SOURCE_DIR ORVANTO_RENDER: builds the examples
# against the libraries installed in PREFIX, the one way or the other, and runs them.
# CC, CXX and EXTRA_FLAGS (for the sanitizer build) come from the environment.
set -euo pipefail
how=$1
prefix=$2
work=$3
source=$4
render=$5
cc=${CC:-cc}
cxx=${CXX:-c++}
flags=${EXTRA_FLAGS:-}
rm -rf "$work"
mkdir -p "$work"
pc_dir=$(dirname "$(find "$prefix" -name orvanto.pc | head -n 1)")
# The prefix is no system folder: the loader learns of it here (liborvanto-gtk finds
# liborvanto as a system library would).
export LD_LIBRARY_PATH
LD_LIBRARY_PATH=$(dirname "$pc_dir")${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}

case $how in
pkg-config)
  export PKG_CONFIG_PATH=$pc_dir
  # shellcheck disable=SC2046,SC2086
  "$cxx" -std=c++17 $flags -o "$work/render-png" "$source/examples/render-png.cpp" $(pkg-config --cflags --libs orvanto)
  # shellcheck disable=SC2046,SC2086
  "$cc" $flags -o "$work/markup-view" "$source/examples/markup-view.c" $(pkg-config --cflags --libs orvanto-gtk)
  ;;
cmake)
  cmake -S "$source/examples" -B "$work" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_C_COMPILER="$cc" \
    -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" >"$work/configure.log" ||
    { cat "$work/configure.log" >&2; exit 1; }
  cmake --build "$work" -j 2
  ;;
*)
  echo "build-examples.sh: pkg-config or cmake, not $how" >&2
  exit 2
  ;;
esac
"$source/tests/library/run-examples.sh" "$work" "$source" "$render"
