#!/usr/bin/env bash
# api-tests.sh PREFIX WORK SOURCE_DIR: builds the interface's tests against the libraries
# installed in PREFIX, through find_package(Orvanto) only, and runs them.
# CXX and EXTRA_FLAGS (for the sanitizer build) come from the environment.
set -euo pipefail
prefix=$1
work=$2
source=$3
rm -rf "$work"
cmake -S "$source/tests/api" -B "$work" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_COMPILER="${CXX:-c++}" \
  -DCMAKE_CXX_FLAGS="${EXTRA_FLAGS:-}" -DDEMO_MARKUP="$source/examples/demo.markup" >/dev/null
cmake --build "$work" -j 2
"$work/api_test"
