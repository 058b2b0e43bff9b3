#!/usr/bin/env bash
# check-dumps.sh TOOL MODE DIR [--update]: runs `TOOL --MODE` on every DIR/*.markup and compares
# the output byte for byte with DIR/NAME.expected (or rewrites it with --update).
set -u
tool=$1 mode=$2 dir=$3 update=${4:-}
failed=0
for markup in "$dir"/*.markup; do
  expected=${markup%.markup}.expected
  args=()
  [ -f "${markup%.markup}.args" ] && read -r -a args < "${markup%.markup}.args"
  actual=$("$tool" "${args[@]}" "--$mode" "$markup"; echo "rc=$?")
  if [ "$update" = --update ]; then
    printf '%s\n' "$actual" > "$expected"
  elif ! diff -u "$expected" <(printf '%s\n' "$actual"); then
    echo "MISMATCH: $markup"
    failed=1
  fi
done
exit $failed
