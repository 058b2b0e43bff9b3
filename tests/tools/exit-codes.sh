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

# Standard input is Windows-1252 unless told otherwise; a file is read as UTF-8 when it is.
out=$(printf 'caf\xc3\xa9' | "$tool" --pieces)
[[ $out == '{"text":"caf\u00c3\u00a9"'* ]] || fail "stdin in Windows-1252: '$out'"
out=$(printf 'caf\xc3\xa9' | "$tool" --encoding=utf-8 --pieces)
[[ $out == '{"text":"caf\u00e9"'* ]] || fail "stdin in UTF-8: '$out'"
file=$(mktemp)
printf 'caf\xc3\xa9' > "$file"
out=$("$tool" --pieces "$file")
[[ $out == '{"text":"caf\u00e9"'* ]] || fail "UTF-8 file: '$out'"
out=$("$tool" --pieces --encoding windows-1252 "$file")
[[ $out == '{"text":"caf\u00c3\u00a9"'* ]] || fail "UTF-8 file read as Windows-1252: '$out'"
rm -f "$file"
err=$("$tool" --pieces --encoding=latin-1 2>&1 </dev/null); rc=$?
[ $rc -eq 2 ] && [[ $err == *"--encoding takes windows-1252, utf-8 or auto"* ]] || fail "bad encoding: $rc '$err'"

out=$("$tool" --help); rc=$?
[ $rc -eq 0 ] && [[ $out == usage:* ]] || fail "--help"
echo "exit codes ok"
