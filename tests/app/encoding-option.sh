#!/usr/bin/env bash
# encoding-option.sh PROGRAM: an encoding the program cannot name ends it before any window.
set -u
program=$1
fail() { echo "FAIL: $*"; exit 1; }
for bad in --encoding=latin-1 --encoding; do
  err=$(timeout 20 "$program" "$bad" 2>&1 >/dev/null); rc=$?
  [ $rc -eq 2 ] || fail "$bad: exit $rc"
  [[ $err == *"--encoding"* ]] || fail "$bad: '$err'"
done
echo "encoding option ok"
