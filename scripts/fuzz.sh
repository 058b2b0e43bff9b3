#!/usr/bin/env bash
# fuzz.sh [MINUTES]: builds the fuzz targets (clang, AddressSanitizer and UndefinedBehaviorSanitizer)
# into build/fuzz and runs every one of them at once for MINUTES (default 10), each from its corpus
# in fuzz/corpus/. What they find is then merged into that corpus with -merge=1: the corpus is
# minimised anew, keeping the smallest inputs that reach all the coverage of the old corpus and the
# finds together, and the inputs kept for a fault once fixed (crash-, leak-, timeout-, regression-).
# A crash, a leak or a hang fails the run; its input is left in build/fuzz/artifacts/<corpus>/ and
# that target's finds are not merged. FUZZ_BUILD names another build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
minutes=${1:-10}
dir=${FUZZ_BUILD:-$root/build/fuzz}

CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORVANTO_WERROR=ON -DORVANTO_SANITIZE=ON -DORVANTO_FUZZ=ON -DORVANTO_BENCHMARKS=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build "$dir" --target fuzzers -j "$(nproc)"

# target, corpus folder, largest input, dictionary (- for none): a launch's template and target
# together only just pass the command buffer; layout gets long lines without making each run slow.
targets=(
  "split_markup_fuzzer split_markup 65536 markup.dict"
  "layout_paint_fuzzer layout_paint 8192 markup.dict"
  "launch_command_fuzzer launch_command 1200 -"
)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

pids=()
for entry in "${targets[@]}"; do
  read -r target corpus maxLen dict <<<"$entry"
  finds="$dir/fuzz-finds/$corpus"
  rm -rf "$finds" "$dir/artifacts/$corpus"
  mkdir -p "$finds" "$dir/artifacts/$corpus"
  options=(-max_total_time=$((minutes * 60)) -max_len="$maxLen" -timeout=25 -rss_limit_mb=4096
           -print_final_stats=1 -artifact_prefix="$dir/artifacts/$corpus/")
  [ "$dict" = - ] || options+=(-dict="$root/fuzz/$dict")
  # New inputs go to the first folder; the tree's corpus is only read.
  "$dir/fuzz/$target" "${options[@]}" "$finds" "$root/fuzz/corpus/$corpus" >"$dir/fuzz-finds/$corpus.log" 2>&1 &
  pids+=("$!")
done

status=0
for i in "${!targets[@]}"; do
  read -r target corpus maxLen _ <<<"${targets[$i]}"
  log="$dir/fuzz-finds/$corpus.log"
  if ! wait "${pids[$i]}"; then
    status=1
    echo "$target FAILED; log $log, input in $dir/artifacts/$corpus/:" >&2
    ls "$dir/artifacts/$corpus/" >&2
    grep -E 'ERROR|SUMMARY|deadly signal|timeout' "$log" | head -5 >&2 || true
    continue
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  done_line=$(grep -E '^#[0-9]+.*DONE' "$log" | tail -1 || true)
  coverage=$(sed -n 's/.*\(cov: [0-9]* ft: [0-9]*\).*/\1/p' <<<"$done_line")

  corpusDir="$root/fuzz/corpus/$corpus"
  merged="$dir/fuzz-merged/$corpus"
  rm -rf "$merged"
  mkdir -p "$merged"
  "$dir/fuzz/$target" -merge=1 -max_len="$maxLen" -timeout=25 -rss_limit_mb=4096 "$merged" "$corpusDir" \
    "$dir/fuzz-finds/$corpus" >"$dir/fuzz-merged/$corpus.log" 2>&1
  before=$(ls "$corpusDir" | wc -l)
  find "$corpusDir" -maxdepth 1 -type f ! -name 'crash-*' ! -name 'leak-*' ! -name 'timeout-*' \
    ! -name 'regression-*' -delete
  cp -n "$merged"/* "$corpusDir"/ 2>/dev/null || true
  after=$(ls "$corpusDir" | wc -l)
  echo "$target: $runs runs ($speed a second), $coverage; corpus $before -> $after files"
done
exit "$status"
