#!/usr/bin/env bash
# fuzz.sh [MINUTES]: builds the fuzz targets (clang, AddressSanitizer and UndefinedBehaviorSanitizer)
# into build/fuzz and runs every one of them at once for MINUTES (default 10), each from its corpus
# in fuzz/corpus/ with as many workers as its share of the processors gives it. What they find is
# then merged into that corpus (-set_cover_merge=1: the fewest inputs that keep every feature of
# the old corpus and the finds together); inputs with a name of their own (seeds, and those kept
# for a fault once fixed: crash-, leak-, regression-) always stay. It reports each target's runs,
# summed over its workers, and the coverage of its corpus before and after.
# fuzz.sh --check SECONDS: the short round of the tests; the tree's corpus is only read.
# A crash, a leak or a hang fails the run; its input is left in build/fuzz/artifacts/<corpus>/ and
# that target's finds are not merged. FUZZ_BUILD names another build folder, FUZZ_CPUS the number
# of processors to use (all that the process may run on unless told).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
merge=1
if [ "${1:-}" = --check ]; then
  merge=0
  seconds=${2:?usage: fuzz.sh --check SECONDS}
else
  seconds=$((${1:-10} * 60))
fi
dir=${FUZZ_BUILD:-$root/build/fuzz}
cpus=${FUZZ_CPUS:-$(nproc)}

CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORVANTO_WERROR=ON -DORVANTO_SANITIZE=ON -DORVANTO_FUZZ=ON -DORVANTO_BENCHMARKS=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build "$dir" --target fuzzers -j "$cpus"

# target, corpus folder, largest input, dictionary (- for none), share of the processors. A
# launch's template and target together only just pass the command buffer; the readers' limits
# (nesting, the encoding's prescan) are reached well within 4 KiB; layout gets lines long enough
# for several of the line breaker's measuring windows. The shares follow the runs each is to make
# in an hour (10^8 the markup reader and the launch command, 10^7 those that lay out) over its
# runs a second on one processor (about 4,000, 13,000, 600 and 600).
targets=(
  "split_markup_fuzzer split_markup 4096 markup.dict 3"
  "layout_paint_fuzzer layout_paint 2048 markup.dict 2"
  "read_html_fuzzer read_html 4096 html.dict 2"
  "launch_command_fuzzer launch_command 1200 - 1"
)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
common=(-timeout=25 -rss_limit_mb=3072)

totalShare=0
for entry in "${targets[@]}"; do
  read -r _ _ _ _ share <<<"$entry"
  totalShare=$((totalShare + share))
done

# The coverage a corpus gives: cov (edges) and ft (features: edges with their hit counts).
coverage() {
  local target=$1 corpusDir=$2 maxLen=$3 log=$4
  "$dir/fuzz/$target" -runs=0 -max_len="$maxLen" "${common[@]}" "$corpusDir" >"$log" 2>&1 || true
  sed -n 's/.*INITED \(cov: [0-9]* ft: [0-9]*\).*/\1/p' "$log" | tail -1
}

pids=()
for entry in "${targets[@]}"; do
  read -r target corpus maxLen dict share <<<"$entry"
  work="$dir/fuzz-run/$corpus"
  rm -rf "$work" "$dir/artifacts/$corpus"
  mkdir -p "$work/finds" "$dir/artifacts/$corpus"
  workers=$(((cpus * share + totalShare / 2) / totalShare))
  [ "$workers" -ge 1 ] || workers=1
  options=(-max_total_time="$seconds" -max_len="$maxLen" "${common[@]}" -print_final_stats=1
           -artifact_prefix="$dir/artifacts/$corpus/" -jobs="$workers" -workers="$workers")
  [ "$dict" = - ] || options+=(-dict="$root/fuzz/$dict")
  # Each worker logs to fuzz-N.log in the folder it starts in. New inputs go to the first
  # corpus folder, which the workers share; the tree's corpus is only read.
  (cd "$work" && exec "$dir/fuzz/$target" "${options[@]}" "$work/finds" "$root/fuzz/corpus/$corpus" \
     >"$work/run.log" 2>&1) &
  pids+=("$!")
done

status=0
passed=0
for i in "${!targets[@]}"; do
  read -r target corpus maxLen _ _ <<<"${targets[$i]}"
  work="$dir/fuzz-run/$corpus"
  waited=0
  wait "${pids[$i]}" || waited=$?
  artifacts=$(ls "$dir/artifacts/$corpus/")
  runs=$(awk '/^stat::number_of_executed_units:/ { n += $2 } END { print n + 0 }' "$work"/fuzz-*.log 2>/dev/null || echo 0)
  workers=$(find "$work" -maxdepth 1 -name 'fuzz-*.log' | wc -l)
  report="$target: $runs runs in $seconds s on $workers processes, $((runs / seconds)) a second"
  if [ "$waited" -ne 0 ] || [ -n "$artifacts" ]; then
    status=1
    echo "$report; FAILED; logs $work/fuzz-*.log, input in $dir/artifacts/$corpus/:" >&2
    echo "$artifacts" >&2
    grep -hE 'ERROR|SUMMARY|deadly signal|timeout' "$work"/fuzz-*.log | head -5 >&2 || true
    continue
  fi
  passed=$((passed + 1))
  if [ "$merge" = 0 ]; then
    echo "$report"
    continue
  fi

  corpusDir="$root/fuzz/corpus/$corpus"
  merged="$work/merged"
  before=$(ls "$corpusDir" | wc -l)
  coverageBefore=$(coverage "$target" "$corpusDir" "$maxLen" "$work/coverage-before.log")
  # Inputs named by their hash are the merge's to choose from; the named ones stay, count as
  # covered already, and are not kept twice under their hash.
  hashed=(-maxdepth 1 -regextype posix-extended -type f -regex '.*/[0-9a-f]{40}')
  mkdir -p "$merged" "$work/candidates"
  find "$corpusDir" "${hashed[@]}" -exec cp {} "$work/candidates"/ \;
  find "$corpusDir" -maxdepth 1 -regextype posix-extended -type f ! -regex '.*/[0-9a-f]{40}' -exec cp {} "$merged"/ \;
  "$dir/fuzz/$target" -set_cover_merge=1 -max_len="$maxLen" "${common[@]}" "$merged" "$work/candidates" \
    "$work/finds" >"$work/merge.log" 2>&1
  for named in $(find "$merged" -maxdepth 1 -regextype posix-extended -type f ! -regex '.*/[0-9a-f]{40}'); do
    rm -f "$merged/$(sha1sum <"$named" | cut -c1-40)"
  done
  find "$corpusDir" "${hashed[@]}" -delete
  find "$merged" "${hashed[@]}" -exec cp {} "$corpusDir"/ \;
  after=$(ls "$corpusDir" | wc -l)
  coverageAfter=$(coverage "$target" "$corpusDir" "$maxLen" "$work/coverage-after.log")
  echo "$report; corpus $before files ($coverageBefore) -> $after files ($coverageAfter)"
done
echo "fuzzers: $passed passed, $(( ${#targets[@]} - passed )) failed"
exit "$status"
