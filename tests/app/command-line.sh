#!/usr/bin/env bash
# command-line.sh PROGRAM: the program's answers to its options and to files it cannot read,
# without a display: none of them may need one or open a window.
set -u
program=$1
fail() { echo "FAIL: $*"; status=1; }
status=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY
usage='Usage: orvanto2 [OPTION]... [FILE]'

# Neither may hold the program up: a FIFO no one writes, a device that never ends.
mkfifo "$work/fifo"
truncate -s 268435457 "$work/huge.markup"

# args | expected exit status | expected standard error (empty: none)
while IFS='|' read -r args rc err; do
  eval "set -- $args"
  actual_err=$("$program" "$@" 2>&1 >"$work/out"); actual_rc=$?
  [ "$actual_rc" -eq "$rc" ] || fail "$args: exit $actual_rc, expected $rc"
  if [ -n "$err" ]; then
    expected=$(printf '%s' "$err")
    [ "$rc" -eq 2 ] && expected=$(printf '%s\n%s' "$err" "$usage")
    [ "$actual_err" = "$expected" ] || fail "$args: stderr '$actual_err'"
    [ ! -s "$work/out" ] || fail "$args: wrote to standard output"
  fi
done <<TABLE
--bogus|2|orvanto2: unrecognized option '--bogus'
--bogus doc.markup|2|orvanto2: unrecognized option '--bogus'
--display=:0|2|orvanto2: unrecognized option '--display=:0'
a b|2|orvanto2: extra operand 'b'
--encoding|2|orvanto2: option '--encoding' requires an argument
--encoding=latin-1|2|orvanto2: invalid argument 'latin-1' for '--encoding' (valid: windows-1252, utf-8, auto)
--help=1|2|orvanto2: option '--help' doesn't allow an argument
$work/missing.markup|1|orvanto2: cannot read $work/missing.markup: No such file or directory
$work|1|orvanto2: cannot read $work: Is a directory
--encoding windows-1252 $work/missing.markup|1|orvanto2: cannot read $work/missing.markup: No such file or directory
-- --help|1|orvanto2: cannot read --help: No such file or directory
$work/fifo|1|orvanto2: cannot read $work/fifo: not a regular file
/dev/zero|1|orvanto2: cannot read /dev/zero: not a regular file
$work/huge.markup|1|orvanto2: cannot read $work/huge.markup: larger than 256 MiB, the most markup may have
TABLE

out=$("$program" --help 2>"$work/err"); rc=$?
[ $rc -eq 0 ] || fail "--help: exit $rc"
[ "$(printf '%s\n' "$out" | head -n 1)" = "$usage" ] || fail "--help: '$out'"
[[ $out == *--encoding=NAME* && $out == *--version* ]] || fail "--help lacks an option: '$out'"
[ ! -s "$work/err" ] || fail "--help wrote to standard error"

out=$("$program" --version 2>&1); rc=$?
[ $rc -eq 0 ] && [ "$out" = "Orvanto2 1.0.0.1" ] || fail "--version: exit $rc, '$out'"
# Help wins over a file that does not exist: nothing is read.
out=$("$program" --help "$work/missing.markup" 2>&1); rc=$?
[ $rc -eq 0 ] || fail "--help with a missing file: exit $rc"

# Without a face the dialog would collapse and show nothing: it is an error, the demonstration's
# too, named before any window.
printf '<?xml version="1.0"?>\n<fontconfig><dir>%s</dir><cachedir>%s</cachedir></fontconfig>\n' \
  "$work/no-fonts" "$work/font-cache" > "$work/no-fonts.conf"
mkdir "$work/no-fonts"
printf 'x' > "$work/doc.markup"
for args in "" "$work/doc.markup"; do
  err=$(FONTCONFIG_FILE="$work/no-fonts.conf" "$program" $args 2>&1 >/dev/null); rc=$?
  [ $rc -eq 1 ] && [ "$err" = "orvanto2: no font found for 'MS Sans Serif' and no fallback: is fontconfig configured?" ] ||
    fail "no fonts, '$args': exit $rc, '$err'"
done

[ $status -eq 0 ] && echo "command line ok"
exit $status
