#!/usr/bin/env bash
# image-outputs.sh TOOL COMPARE: --output's PNG, PDF and SVG are files of their type holding the
# document's text (the SVG's over its glyphs, where they stand), --fit makes the image as tall as
# the document, --background colours it.
set -u
tool=$1 compare=$2
fail() { echo "FAIL: $*"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The fixed colours of a machine without a display.
unset DISPLAY WAYLAND_DISPLAY

in=$work/in.markup
printf 'Hello <b>bold</b> <i>slanted</i> <a href=www.example.com>linked</a><br>&lt;second&gt; line' > "$in"
view=(--width 400 --height 300)
# Taller than the view.
tall=$work/tall.markup
for i in $(seq 40); do printf 'line %d<br>' "$i"; done > "$tall"

for format in png pdf svg; do
  "$tool" "${view[@]}" --output "$work/out.$format" "$in" || fail "--output out.$format"
done
"$tool" "${view[@]}" --output "$work/upper.PDF" "$in" || fail "--output upper.PDF"
for pair in out.png:image/png out.pdf:application/pdf upper.PDF:application/pdf out.svg:image/svg+xml; do
  type=$(file -b --mime-type "$work/${pair%%:*}")
  [ "$type" = "${pair#*:}" ] || fail "${pair%%:*} is $type"
done
# --png writes PNG whatever the name; --output of a .png the same pixels.
"$tool" "${view[@]}" --png "$work/named.pdf" "$in" || fail "--png named.pdf"
[ "$(file -b --mime-type "$work/named.pdf")" = image/png ] || fail "--png named.pdf is not PNG"
"$compare" "$work/named.pdf" "$work/out.png" || fail "--output .png differs from --png"

# The short options and standard output: -o FILE, -w, -f over the name's ending, and "-o -" or -f
# alone writing the image to standard output; each starts with its format's signature, and the
# markup read from standard input when no file is named.
signature() { head -c 5 "$1" | od -An -tx1 | tr -d ' \n'; }
for case in 'png|89504e470d' 'pdf|255044462d' 'svg|3c3f786d6c'; do
  IFS='|' read -r format magic <<< "$case"
  "$tool" -w 400 --height 300 -o "$work/short.$format" "$in" || fail "-o short.$format"
  "$tool" -w400 --height 300 -f "$format" -o "$work/told-$format.bin" "$in" || fail "-f $format -o"
  "$tool" "${view[@]}" -f "$format" -o - "$in" > "$work/dash.$format" || fail "-f $format -o -"
  "$tool" "${view[@]}" -f "$format" < "$in" > "$work/stdin.$format" || fail "-f $format from standard input"
  for file in "short.$format" "told-$format.bin" "dash.$format" "stdin.$format"; do
    [ "$(signature "$work/$file")" = "$magic" ] || fail "$file starts $(signature "$work/$file"), not $magic"
  done
done
"$tool" "${view[@]}" -o - "$in" > "$work/dash-default" || fail "-o - without -f"
"$tool" "${view[@]}" --png - "$in" > "$work/png-dash" || fail "--png -"
[ ! -e "$work/-" ] && [ ! -e ./- ] || fail "a file named '-' was written"
for file in short.png dash.png stdin.png dash-default png-dash; do
  cmp -s "$work/$file" "$work/out.png" || fail "$file differs from --output out.png"
done
[ "$(pdftotext "$work/stdin.pdf" - | tr -s ' \n' ' ')" = "$(pdftotext "$work/out.pdf" - | tr -s ' \n' ' ')" ] ||
  fail "the PDF of standard input holds other text"
# Standard input is sniffed as a file is: UTF-8, or else Windows-1252.
for markup in 'caf\xc3\xa9' 'caf\xe9'; do
  text=$(printf "$markup" | "$tool" -f pdf | pdftotext - - | tr -d ' \n\f')
  [ "$text" = café ] || fail "the PDF of '$markup' on standard input says '$text'"
done

# The PDF's text is text: extracted as written, on an A4 page.
text=$(pdftotext "$work/out.pdf" - | tr -s ' \n' ' ')
[[ $text == *"Hello bold slanted linked <second> line"* ]] || fail "PDF text: '$text'"
pdfinfo "$work/out.pdf" | grep -q '^Page size: *595.276 x 841.89 pts' || fail "PDF page: $(pdfinfo "$work/out.pdf" | grep 'Page size')"
pdffonts "$work/out.pdf" | grep -q 'TrueType' || fail "PDF without embedded fonts"
# The SVG's glyphs are outlines placed one by one, one with ink for each character but spaces.
blank=$(grep -B1 'd=""' "$work/out.svg" | sed -n 's/.*id="\(glyph[0-9-]*\)".*/#\1"/p')
glyphs=$(grep -o '<use xlink:href="#glyph[0-9-]*"' "$work/out.svg" | grep -v -F "${blank:-none}" | wc -l)
[ "$glyphs" -eq "$(printf 'Hellobold slantedlinked<second>line' | tr -d ' ' | wc -c)" ] ||
  fail "SVG places $glyphs glyphs with ink"
! grep -q '<image' "$work/out.svg" || fail "SVG holds a picture"

# Over its glyphs the SVG holds the text, invisible: a <text> for each run the page shows, in
# order, at the run's left and baseline, as wide as the run and in its style, in points of 0.75
# pixels. Each text element as "x y textLength weight style|text":
svg_texts() {
  local n i e
  n=$(xmllint --xpath 'count(//*[local-name()="text"])' "$1") || return 1
  for ((i = 1; i <= n; i++)); do
    e="(//*[local-name()=\"text\"])[$i]"
    xmllint --xpath "concat($e/@x, ' ', $e/@y, ' ', $e/@textLength, ' ', $e/@font-weight, ' ',
                            $e/@font-style, '|', string($e))" "$1"
  done
}
# The same for the runs from --runs (of ASCII text) whose top is above the page's bottom at $1.
run_texts() {
  local bottom=$1
  shift
  "$tool" "$@" --runs | grep '^{"text"' | awk -v bottom="$bottom" '{
    text = substr($0, 10); sub(/","face".*/, "", text)
    match($0, /"rect":\[[-0-9,]*\],"ascent":[0-9]*/)
    split(substr($0, RSTART + 8, RLENGTH - 8), n, /[^-0-9]+/)
    bold = $0 ~ /"bold":1/ ? "bold" : ""; italic = $0 ~ /"italic":1/ ? "italic" : ""
    if (n[2] < bottom)
      printf "%g %g %g %s %s|%s\n", n[1] * 0.75, (n[2] + n[5]) * 0.75, (n[3] - n[1]) * 0.75, bold, italic, text
  }'
}
xmllint --noout "$work/out.svg" || fail "SVG is not well-formed XML"
"$tool" "${view[@]}" --output "$work/tall.svg" "$tall" || fail "--output tall.svg"
for pair in "$in:out.svg" "$tall:tall.svg"; do
  expected=$(run_texts 300 "${view[@]}" "${pair%%:*}")
  got=$(svg_texts "$work/${pair#*:}")
  [ -n "$expected" ] && [ "$got" = "$expected" ] || fail "${pair#*:} text:
$got
runs:
$expected"
done
grep -q '>&lt;second&gt; line</text>' "$work/out.svg" || fail "SVG text not escaped"
shown='count(//*[local-name()="text"][not(ancestor::*[@fill-opacity="0"])])'
[ "$(xmllint --xpath "$shown" "$work/out.svg")" = 0 ] || fail "SVG text that shows"
first='(//*[local-name()="text"])[1]'
family=$(fc-match -f '%{family[0]}' 'Times New Roman')
[ "$(xmllint --xpath "string($first/@font-family)" "$work/out.svg")" = "'$family'" ] ||
  fail "SVG text not in $family"
[ "$(xmllint --xpath "string($first/@font-size)" "$work/out.svg")" = 9.75 ] ||
  fail "SVG text not at 13 pixels an em"
# The family is fontconfig's, in UTF-8, not the face file's ASCII name: here a face renamed as
# fontconfig reads it in.
cat > "$work/renamed.conf" <<CONF
<?xml version="1.0"?>
<fontconfig>
  <dir>/usr/share/fonts/truetype/liberation2</dir>
  <cachedir>$work/renamed-cache</cachedir>
  <match target="scan">
    <test name="family"><string>Liberation Serif</string></test>
    <edit name="family" mode="assign" binding="same"><string>Libération Sérif</string></edit>
  </match>
</fontconfig>
CONF
printf '<font face="Lib\xc3\xa9ration S\xc3\xa9rif">Word</font>' > "$work/renamed.markup"
FONTCONFIG_FILE="$work/renamed.conf" "$tool" "${view[@]}" --encoding=utf-8 --output "$work/renamed.svg" \
  "$work/renamed.markup" || fail "--output renamed.svg"
[ "$(xmllint --xpath "string($first/@font-family)" "$work/renamed.svg")" = "'Libération Sérif'" ] ||
  fail "SVG family: $(xmllint --xpath "string($first/@font-family)" "$work/renamed.svg")"
# The text is UTF-8 in either encoding, a broken sequence one U+FFFD each.
for case in 'utf-8|caf\xc3\xa9 \xe2\x82\xac \xff\xfe.|café € \xef\xbf\xbd\xef\xbf\xbd.' \
            'windows-1252|caf\xe9 \x80 \xff.|café € ÿ.'; do
  IFS='|' read -r encoding markup expected <<< "$case"
  printf "$markup" > "$work/encoded.markup"
  "$tool" "${view[@]}" --encoding="$encoding" --output "$work/encoded.svg" "$work/encoded.markup" ||
    fail "--encoding=$encoding .svg"
  xmllint --noout "$work/encoded.svg" || fail "$encoding SVG is not well-formed XML"
  got=$(xmllint --xpath '//*[local-name()="text"]/text()' "$work/encoded.svg")
  [ "$got" = "$(printf "$expected")" ] || fail "$encoding SVG text: '$got'"
done

# --fit: as tall as the document's height from --runs, whatever the view's height.
for markup in "$in" "$tall"; do
  doc=$("$tool" "${view[@]}" --runs "$markup" | tail -n 1 | sed 's/[^0-9]//g')
  "$tool" "${view[@]}" --fit --output "$work/fit.png" "$markup" || fail "--fit"
  [[ $(file -b "$work/fit.png") == "PNG image data, 400 x $doc,"* ]] || fail "--fit: $(file -b "$work/fit.png"), docHeight $doc"
  "$tool" "${view[@]}" --fit --output "$work/fit.pdf" "$markup" || fail "--fit .pdf"
  pdfinfo "$work/fit.pdf" | grep -q "^Page size: *300 x $(awk -v d="$doc" 'BEGIN { printf "%g", d * 0.75 }') pts" ||
    fail "--fit .pdf: $(pdfinfo "$work/fit.pdf" | grep 'Page size'), docHeight $doc"
done
# An empty document still makes an image of one row.
: > "$work/empty.markup"
"$tool" "${view[@]}" --fit --png "$work/empty.png" "$work/empty.markup" || fail "--fit of nothing"
[[ $(file -b "$work/empty.png") == "PNG image data, 400 x 1,"* ]] || fail "--fit of nothing: $(file -b "$work/empty.png")"
# A document taller than an image may be is cut at the limit, and that is said.
for i in $(seq 3000); do printf 'line %d<br>' "$i"; done > "$work/huge.markup"
err=$("$tool" --width 100 --fit --png "$work/huge.png" "$work/huge.markup" 2>&1) || fail "--fit past the limit"
[[ $(file -b "$work/huge.png") == "PNG image data, 100 x 32767,"* ]] || fail "--fit past the limit: $(file -b "$work/huge.png")"
[[ $err == "orvanto-render: the document is "*" pixels tall; the image is cut at 32767, the limit for 100 pixels wide" ]] ||
  fail "--fit past the limit said '$err'"

# --background: the dialog's colour given is no change; another is painted, in every format.
"$tool" "${view[@]}" --background '#c0c0c0' --png "$work/grey.png" "$in" || fail "--background #c0c0c0"
"$compare" "$work/out.png" "$work/grey.png" || fail "--background of the default colour changed the image"
"$tool" "${view[@]}" --background '#336699' --png "$work/blue.png" "$in" || fail "--background #336699"
! "$compare" "$work/out.png" "$work/blue.png" 2>/dev/null || fail "--background #336699 changed nothing"
"$tool" "${view[@]}" --background=#336699 --output "$work/blue.svg" "$in" || fail "--background .svg"
grep -q 'fill:rgb(20%,40%,60%)' "$work/blue.svg" || fail "--background not in the SVG"

# An output is written beside the file and renamed over it once whole: on a disk that fills up
# the old file stays as it was and no part of the new one is left. The full disk is a small
# tmpfs in a mount namespace of the test's own.
full=$work/full-disk
mkdir "$full"
"$tool" --width 40 --height 20 --output "$full/out.png" "$in" || fail "small png"
cp "$full/out.png" "$work/old.png"
if unshare -rm true 2>/dev/null; then
  for format in png pdf svg; do
    said=$(unshare -rm sh -c '
      mount -t tmpfs -o size=256k tmpfs "$1" || exit 9
      cp "$5" "$1/out.$4"
      head -c 1000000 /dev/zero > "$1/filler" 2>/dev/null
      "$2" --width 1000 --height 1000 --fit --output "$1/out.$4" "$3" 2>&1; echo "exit $?"
      cmp -s "$1/out.$4" "$5" && echo "old file kept"
      ls -A "$1"' sh "$full" "$tool" "$tall" "$format" "$work/old.png")
    [[ $said == *"cannot write $full/out.$format: No space left on device"* ]] || fail "full disk, $format: '$said'"
    [[ $said == *"exit 1"* && $said == *"old file kept"* ]] || fail "full disk, $format: '$said'"
    [ "$(printf '%s\n' "$said" | tail -n 2 | sort | tr '\n' ' ')" = "filler out.$format " ] ||
      fail "full disk, $format: files left: '$said'"
  done
else
  echo "SKIP: no mount namespace here for the full disk"
fi
echo "image outputs ok"
