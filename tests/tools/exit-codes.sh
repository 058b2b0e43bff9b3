#!/usr/bin/env bash
# exit-codes.sh TOOL VERSION: the tool's exit statuses and error lines.
set -u
tool=$1 version=$2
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

# Standard input is sniffed as a file is: UTF-8 when it is valid UTF-8, Windows-1252 otherwise or
# when told.
out=$(printf 'caf\xc3\xa9' | "$tool" --pieces)
[[ $out == '{"text":"caf\u00e9"'* ]] || fail "stdin sniffed as UTF-8: '$out'"
out=$(printf 'caf\xe9' | "$tool" --pieces)
[[ $out == '{"text":"caf\u00e9"'* ]] || fail "stdin sniffed as Windows-1252: '$out'"
out=$(printf 'caf\xc3\xa9' | "$tool" --encoding=windows-1252 --pieces)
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

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'a<b>b</b>' > "$work/in.markup"
pieces=$("$tool" --pieces "$work/in.markup")
runs=$("$tool" --runs --width 200 --height 100 "$work/in.markup")

# expect STATUS STDERR_PART STDOUT ARGS...: runs the tool on no standard input; STDERR_PART must
# stand in what it says ("" for nothing at all), STDOUT is its whole output or "*" for any.
expect() {
  local status=$1 said=$2 printed=$3
  shift 3
  local out err rc
  out=$("$tool" "$@" </dev/null 2>"$work/err"); rc=$?
  err=$(cat "$work/err")
  [ $rc -eq "$status" ] || fail "$*: exit $rc, not $status ($err)"
  if [ -z "$said" ]; then
    [ -z "$err" ] || fail "$*: said '$err'"
  else
    [[ $err == *"$said"* ]] || fail "$*: said '$err', not '$said'"
  fi
  [ "$printed" = "*" ] || [ "$out" = "$printed" ] || fail "$*: printed '$out'"
  if [ "$status" -eq 2 ]; then
    [[ $err == *"usage: orvanto-render"* ]] && [ "$(printf '%s\n' "$err" | head -n 1 | grep -c '^orvanto-render: ')" -eq 1 ] ||
      fail "$*: a usage error without its one line and the usage"
  fi
}
in=$work/in.markup
# GNU forms of a value, shortened names and "--".
expect 0 "" "$runs" --runs --width=200 --height=100 "$in"
expect 0 "" "$runs" --run --wid 200 --hei=100 -- "$in"
expect 0 "" "$pieces" --pieces -- "$in"
cp "$in" "$work/-dash.markup"
(cd "$work" && expect 0 "" "$pieces" --pieces -- -dash.markup) || exit 1
expect 2 "unknown option '-dash.markup'" "" --pieces -dash.markup
expect 2 "option '--he' is ambiguous: --height --help" "" --he 3 --runs "$in"
expect 2 "option '--runs' takes no value" "" --runs=yes "$in"
expect 2 "unknown option '--frobnicate'" "" --frobnicate --runs "$in"
expect 2 "--width needs a value" "" --runs --width
expect 2 "only one markup file may be given" "" --runs "$in" "$in"
expect 2 "give exactly one of --pieces, --runs, --png, --output and --output-format" "" --runs --png x.png "$in"
# Values no image can have are usage errors naming the limit; the layout takes any width.
expect 0 "" "*" --runs --width=0 --height=-5 "$in"
expect 0 "" "*" --runs --width=100000 "$in"
expect 2 "an image needs a width of at least 1 pixel, not 0" "" --png "$work/x.png" --width=0 "$in"
expect 2 "an image needs a height of at least 1 pixel, not -3" "" --output "$work/x.svg" --height=-3 "$in"
expect 2 "an image's width of 32768 pixels is beyond the limit of 32767 pixels a side" "" --output "$work/x.pdf" --width 32768 "$in"
expect 2 "a PNG of 10000 x 10000 pixels is beyond the limit of 67108864 pixels in all" "" --png "$work/x.png" --width 10000 --height 10000 "$in"
expect 2 "--png needs a file name" "" --png "" "$in"
expect 2 "--output needs a file name" "" --output= "$in"
expect 2 "--output cannot tell the format of '$work/x.gif': name a .png, .pdf or .svg file" "" --output "$work/x.gif" "$in"
expect 2 "--output cannot tell the format of 'png': name a .png, .pdf or .svg file" "" --output png "$in"
expect 2 "--background takes a colour as #RRGGBB, not '#FFF'" "" --background '#FFF' --png "$work/x.png" "$in"
expect 2 "--dpi takes a resolution from 1 to 10000" "" --dpi=0 --runs "$in"
[ ! -e "$work/x.png" ] && [ ! -e "$work/x.pdf" ] && [ ! -e "$work/x.svg" ] || fail "a refused image left a file"
# Help, version, and what cannot be read or written.
expect 0 "" "orvanto-render (Orvanto2) $version" --version
help=$("$tool" --help)
for option in --pieces --runs --png --output --output-format --width --height --dpi --hover --fit --background --help --version; do
  [ "$(printf '%s\n' "$help" | grep -c -- "^ *\(-[a-z], \)\?$option\( \|$\)")" -eq 1 ] || fail "--help does not describe $option"
done
expect 1 "orvanto-render: cannot write $work/no/x.pdf: No such file or directory" "" --output "$work/no/x.pdf" "$in"
for format in png pdf svg; do
  ln -s /dev/full "$work/full.$format"
  expect 1 "orvanto-render: cannot write $work/full.$format: No space left on device" "" --output "$work/full.$format" "$in"
done
for args in "--runs" "--pieces" "--help" "--version"; do
  err=$("$tool" $args "$in" 2>&1 >/dev/full); rc=$?
  [ $rc -eq 1 ] && [ "$err" = "orvanto-render: cannot write standard output: No space left on device" ] ||
    fail "$args > /dev/full: exit $rc, '$err'"
done
for format in png pdf svg; do
  err=$("$tool" -f "$format" "$in" 2>&1 >/dev/full); rc=$?
  [ $rc -eq 1 ] && [ "$err" = "orvanto-render: cannot write standard output: No space left on device" ] ||
    fail "-f $format > /dev/full: exit $rc, '$err'"
done
# The short options' usage errors.
expect 2 "--output-format takes png, pdf or svg, not 'gif'" "" -f gif "$in"
expect 2 "-o needs a value" "" "$in" -o
expect 2 "--width takes a whole number, not 'wide'" "" -w wide --runs "$in"
expect 2 "--output-format is for an image, not for --pieces or --runs" "" -f pdf --runs "$in"
expect 2 "--png paints PNG: give --output for another format" "" -f svg --png "$work/x.png" "$in"
expect 2 "unknown option '-hw'" "" -hw
[ ! -e "$work/x.png" ] || fail "a refused image left a file"
# Markup over the limit is refused, not read as nothing or cut short; so is a file that is no
# document, before anything could wait on it.
for size in 268435457 2147483648; do
  truncate -s $size "$work/huge.markup"
  expect 1 "orvanto-render: cannot read $work/huge.markup: larger than 256 MiB, the most markup may have" "" --runs "$work/huge.markup"
done
rm -f "$work/huge.markup"
mkfifo "$work/fifo"
for file in "$work/fifo" /dev/zero; do
  expect 1 "orvanto-render: cannot read $file: not a regular file" "" --runs "$file"
done
# No face at all, or no descriptors to load the font configuration with: nothing could be
# measured right, so nothing is printed or painted.
printf '<?xml version="1.0"?>\n<fontconfig><dir>%s</dir><cachedir>%s</cachedir></fontconfig>\n' \
  "$work/no-fonts" "$work/font-cache" > "$work/no-fonts.conf"
mkdir -p "$work/no-fonts"
for args in "--png $work/nofont.png" "--width 300 --height 200 --runs" "--width 300 --height 200 --output $work/nofont.svg"; do
  err=$(FONTCONFIG_FILE="$work/no-fonts.conf" "$tool" $args "$in" 2>&1 >/dev/null); rc=$?
  case $args in --png*) face="MS Sans Serif" ;; *) face="Times New Roman" ;; esac
  [ $rc -eq 1 ] && [ "$err" = "orvanto-render: no font found for '$face' and no fallback: is fontconfig configured?" ] ||
    fail "no fonts, $args: exit $rc, '$err'"
done
[ ! -e "$work/nofont.png" ] && [ ! -e "$work/nofont.svg" ] || fail "no fonts: an image was written"
err=$(ulimit -n 8; "$tool" --width 300 --height 200 --runs "$in" 2>&1 >/dev/null); rc=$?
[ $rc -eq 1 ] && [ "$err" = "orvanto-render: cannot load the font configuration: Too many open files" ] ||
  fail "out of descriptors: exit $rc, '$err'"
# Standard input may be a device: an endless one is read to the limit and refused.
err=$("$tool" --runs - </dev/zero 2>&1 >/dev/null); rc=$?
[ $rc -eq 1 ] && [ "$err" = "orvanto-render: cannot read -: larger than 256 MiB, the most markup may have" ] ||
  fail "--runs - < /dev/zero: exit $rc, '$err'"
# Waiting for markup typed at a terminal is said; reading a pipe or a named file is not.
said=$(script -qec "$tool --pieces" /dev/null </dev/null)
[[ $said == *"orvanto-render: reading markup from standard input"* ]] || fail "no notice at a terminal: '$said'"
said=$(script -qec "$tool --pieces $in" /dev/null </dev/null)
[[ $said != *"reading markup"* ]] || fail "a notice with a markup file"
echo "exit codes ok"
