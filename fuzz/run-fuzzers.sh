#!/usr/bin/env bash
# run-fuzzers.sh BUILD_DIR [SECONDS]: builds the fuzz targets with clang into BUILD_DIR and runs
# each for SECONDS (default 60), all at once, on a copy of its corpus. Fails when any target
# finds a crash, a leak or a hang; the input is left in BUILD_DIR/artifacts/<target>/, to be
# added to fuzz/corpus/<target>/ once the fault is fixed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:?usage: run-fuzzers.sh BUILD_DIR [SECONDS]}
seconds=${2:-60}

CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORVANTO_WERROR=ON -DORVANTO_SANITIZE=ON -DORVANTO_FUZZ=ON -DORVANTO_BENCHMARKS=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build "$dir" --target fuzzers -j "$(nproc)"

# target, corpus folder, largest input: a launch's template and target together only just pass
# the command buffer; layout gets long lines without making each run slow.
targets=(
  "split_markup_fuzzer split_markup 65536"
  "layout_paint_fuzzer layout_paint 8192"
  "read_html_fuzzer read_html 16384"
  "launch_command_fuzzer launch_command 1200"
)

pids=()
for entry in "${targets[@]}"; do
  read -r target corpus maxLen <<<"$entry"
  work="$dir/fuzz-run/$corpus"
  rm -rf "$work" "$dir/artifacts/$corpus"
  mkdir -p "$work" "$dir/artifacts/$corpus"
  cp "$root/fuzz/corpus/$corpus/"* "$work/"
  options=(-max_total_time="$seconds" -max_len="$maxLen" -timeout=25 -rss_limit_mb=4096
           -print_final_stats=1 -artifact_prefix="$dir/artifacts/$corpus/")
  case "$corpus" in
    launch_command) ;;
    read_html) options+=(-dict="$root/fuzz/html.dict") ;;
    *) options+=(-dict="$root/fuzz/markup.dict") ;;
  esac
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$dir/fuzz/$target" "${options[@]}" "$work" >"$dir/fuzz-run/$corpus.log" 2>&1 &
  pids+=("$!")
done

status=0
passed=0
for i in "${!targets[@]}"; do
  read -r target corpus _ <<<"${targets[$i]}"
  if wait "${pids[$i]}"; then
    summary=$(grep -E '^#[0-9]+.*DONE' "$dir/fuzz-run/$corpus.log" | tail -1 || true)
    echo "$target: ${summary:-done}"
    passed=$((passed + 1))
  else
    status=1
    echo "$target FAILED; log $dir/fuzz-run/$corpus.log, input in $dir/artifacts/$corpus/:" >&2
    ls "$dir/artifacts/$corpus/" >&2
    grep -E 'ERROR|SUMMARY|deadly signal|timeout' "$dir/fuzz-run/$corpus.log" | head -5 >&2 || true
  fi
done
echo "fuzzers: $passed passed, $(( ${#targets[@]} - passed )) failed"
exit "$status"
