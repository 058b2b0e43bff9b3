#!/usr/bin/env bash
# Sets up the machine, builds, and runs every test: once in an optimised build with warnings as
# errors, once built with AddressSanitizer and UndefinedBehaviorSanitizer; then the fuzzers.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"

jobs=$(nproc)
"$root/scripts/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANTO_WERROR=ON
ctest --test-dir "$root/build/release" --output-on-failure -j "$jobs"

"$root/scripts/build.sh" "$root/build/sanitize" -DCMAKE_BUILD_TYPE=Debug -DORVANTO_WERROR=ON \
  -DORVANTO_SANITIZE=ON -DORVANTO_BENCHMARKS=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build/sanitize" --output-on-failure -j "$jobs"

# Every fuzz target for a minute, built with clang's libFuzzer and both sanitizers.
FUZZ_BUILD="$root/build/fuzz" "$root/scripts/fuzz.sh" --check 60
