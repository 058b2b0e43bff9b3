#!/usr/bin/env bash
# leak-check.sh valgrind|lsan DRIVER PROGRAM [SECONDS]: takes the program through its window
# flow (start, hover over each link for SECONDS in all, default 60, a click whose launch fails
# and its message box, close) on an X server and a desktop of its own, without any handler, under
# valgrind's memcheck or, for a sanitizer build, LeakSanitizer. The toolkit's one-time
# allocations are suppressed; prints the bytes definitely lost and fails unless there are none.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
checker=$1 driver=$2 program=$3 seconds=${4:-60}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data" "$work/config" "$work/system" "$work/system-config"
# The MIME database only, without which the toolkit cannot tell its own icons' format.
[ -d /usr/share/mime ] && ln -s /usr/share/mime "$work/system/mime"
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_DATA_DIRS=$work/system
export XDG_CONFIG_DIRS=$work/system-config GIO_USE_VFS=local
unset XDG_CURRENT_DESKTOP
log=$work/leaks.log

case $checker in
  valgrind)
    "$here/../view/with-xvfb.sh" "$driver" "$seconds" valgrind --tool=memcheck --leak-check=full \
      --show-leak-kinds=definite --errors-for-leak-kinds=definite --error-exitcode=99 --num-callers=50 \
      --suppressions="$here/toolkit-leaks.valgrind.supp" ${VALGRIND_EXTRA:-} --log-file="$log" "$program"
    status=$?
    # No summary at all when every block was freed.
    lost=$(sed -n 's/.*definitely lost: \([0-9,]*\) bytes.*/\1/p' "$log" | tr -d , | tail -n 1)
    lost=${lost:-0}
    ;;
  lsan)
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}log_path=$log"
    "$here/../view/with-xvfb.sh" "$driver" "$seconds" "$program"
    status=$?
    cat "$log".* > "$log" 2>/dev/null || true
    lost=$(sed -n 's/^Direct leak of \([0-9]*\) byte.*/\1/p' "$log" | awk '{ sum += $1 } END { print sum + 0 }')
    ;;
  *)
    echo "leak-check.sh: unknown checker $checker" >&2
    exit 2
    ;;
esac

grep -E 'LEAK SUMMARY|lost:|reachable:|suppressed:|ERROR SUMMARY|SUMMARY: AddressSanitizer' "$log" || true
echo "definitely lost: $lost bytes (exit status $status)"
if [ "$status" -ne 0 ] || [ "$lost" -ne 0 ]; then
  cat "$log" >&2
  exit 1
fi
