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
# Where the README says a prefix such as ~/.local has them.
lib_dir=$prefix/lib
# As a user's program would run: from the prefix's own search paths, none from the environment.
unset LD_LIBRARY_PATH
# The widget's library finds the engine's beside it; the engine's needs no GTK.
found=$(ldd "$lib_dir/liborvanto-gtk.so.1" | grep 'liborvanto\.so\.1')
[[ $found == *"=> $lib_dir/liborvanto.so.1 "* ]] || { echo "liborvanto-gtk.so.1 finds '$found'" >&2; exit 1; }
if ldd "$lib_dir/liborvanto.so.1" | grep -E 'lib(gtk|gdk)-3'; then
  echo "liborvanto.so.1 needs GTK" >&2
  exit 1
fi

case $how in
pkg-config)
  # The README's commands, with its PKG_CONFIG_PATH.
  export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
  # shellcheck disable=SC2046,SC2086
  "$cxx" -std=c++17 $flags -o "$work/render-png" "$source/examples/render-png.cpp" $(pkg-config --cflags --libs orvanto) \
    -Wl,-rpath,"$(pkg-config --variable=libdir orvanto)"
  # shellcheck disable=SC2046,SC2086
  "$cc" $flags -o "$work/markup-view" "$source/examples/markup-view.c" $(pkg-config --cflags --libs orvanto-gtk) \
    -Wl,-rpath,"$(pkg-config --variable=libdir orvanto-gtk)"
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
