#!/usr/bin/env bash
# exit-codes.sh TOOL: the tool's exit statuses and error lines.
set -u
tool=$1
fail() { echo "FAIL: $*"; exit 1; }

out=$("$tool" 2>&1); rc=$?
[ $rc -eq 2 ] || fail "no mode: exit $rc"
[[ $out == *"usage: orvanto-render"* ]] || fail "no mode: usage not shown"

err=$("$tool" --pieces /no/such/file 2>&1 >/dev/null); rc=$?
[ $rc -eq 1 ] || fail "missing file: exit $rc"
[ "$err" = "orvanto-render: cannot read /no/such/file: No such file or directory" ] || fail "missing file: '$err'"

out=$(printf 'a<b>c' | "$tool" --pieces -); rc=$?
[ $rc -eq 0 ] || fail "stdin: exit $rc"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 2 ] || fail "stdin: '$out'"

out=$(printf 'x' | "$tool" --pieces); [ -n "$out" ] || fail "stdin without a file name"

out=$("$tool" --help); rc=$?
[ $rc -eq 0 ] && [[ $out == usage:* ]] || fail "--help"
echo "exit codes ok"
