#!/usr/bin/env bash
# pdf-pages.sh TOOL: --output of a .pdf is pages of --page-size holding every line of the document
# once, whole, its links kept; --fit is one page only where PDF allows it.
set -u
tool=$1
fail() { echo "FAIL: $*"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY

doc=$work/doc.markup
for i in $(seq 120); do printf 'line %d of <a href="https://example.com/%d">the</a> document<br>' "$i" "$i"; done > "$doc"
expected=$(for i in $(seq 120); do printf 'line %d of the document\n' "$i"; done)
# The lines a PDF's pages hold, page after page, each page's lines between its form feeds.
lines() { pdftotext "$@" - | tr '\f' '\n' | grep -v '^$'; }

for case in 'a4|595.276 x 841.89' 'letter|612 x 792' 'LETTER|612 x 792' '300x200|300 x 200' '250x130.5|250 x 130.5'; do
  IFS='|' read -r size points <<< "$case"
  "$tool" --page-size="$size" --output "$work/out.pdf" "$doc" || fail "--page-size=$size"
  pdfinfo "$work/out.pdf" | grep -q "^Page size: *$points pts" || fail "$size: $(pdfinfo "$work/out.pdf" | grep 'Page size')"
  [ "$(lines "$work/out.pdf")" = "$expected" ] || fail "$size: the pages' text is not the document's"
  pages=$(pdfinfo "$work/out.pdf" | sed -n 's/^Pages: *//p')
  # Each line on exactly one page: the pages' lines one by one add up to the document's.
  total=0
  for page in $(seq "$pages"); do
    total=$((total + $(lines -f "$page" -l "$page" "$work/out.pdf" | grep -c '^line [0-9]* of the document$')))
  done
  [ "$total" -eq 120 ] || fail "$size: $total whole lines on $pages pages"
done
# A4 by default; smaller pages are more of them.
"$tool" --output "$work/a4.pdf" "$doc" || fail "default page"
pdfinfo "$work/a4.pdf" | grep -q '^Page size: *595.276 x 841.89 pts' || fail "default page is not A4"
a4=$(pdfinfo "$work/a4.pdf" | sed -n 's/^Pages: *//p')
"$tool" --page-size 300x200 --output "$work/small.pdf" "$doc" || fail "300x200"
small=$(pdfinfo "$work/small.pdf" | sed -n 's/^Pages: *//p')
[ "$a4" -ge 2 ] && [ "$small" -gt "$a4" ] || fail "A4 has $a4 pages, 300x200 $small"
# Every link is a link to its target, once.
links=$(grep -a -o '/URI (https://example.com/[0-9]*)' "$work/a4.pdf" | sort -u | wc -l)
[ "$links" -eq 120 ] || fail "$links links of 120"
# UTF-8 and Windows-1252 text come out as the same characters.
printf 'caf\xc3\xa9 \xe2\x82\xac' > "$work/utf8.markup"
printf 'caf\xe9 \x80' > "$work/cp1252.markup"
for file in utf8 cp1252; do
  "$tool" --output "$work/$file.pdf" "$work/$file.markup" || fail "$file"
  [ "$(lines "$work/$file.pdf")" = "café €" ] || fail "$file text: $(lines "$work/$file.pdf")"
done

# A line taller than a page's text is refused rather than cut, and leaves no file.
printf 'small <font size=7>Tall</font>' > "$work/tall-line.markup"
err=$("$tool" --page-size 300x90 --output "$work/cut.pdf" "$work/tall-line.markup" 2>&1) && fail "a cut line succeeded"
[[ $err == "orvanto-render: a line "*" pixels tall does not fit the 24 pixels of a page's text; give a taller --page-size" ]] ||
  fail "tall line said '$err'"
[ ! -e "$work/cut.pdf" ] || fail "a refused PDF left a file"

# --fit: one page of the view's width where PDF allows it, status 1 past it.
"$tool" --width 400 --fit --output "$work/fit.pdf" "$doc" || fail "--fit"
pdfinfo "$work/fit.pdf" | grep -q '^Pages: *1$' || fail "--fit made $(pdfinfo "$work/fit.pdf" | grep Pages)"
[ "$(lines "$work/fit.pdf")" = "$expected" ] || fail "--fit page's text is not the document's"
for i in $(seq 2000); do printf 'line %d<br>' "$i"; done > "$work/long.markup"
err=$("$tool" --width 400 --fit --output "$work/long.pdf" "$work/long.markup" 2>&1)
[ $? -eq 1 ] || fail "--fit past PDF's limit did not fail with 1"
[[ $err == "orvanto-render: one PDF page of 300 x "*" points is beyond PDF's limit of 14400 points a side; leave out --fit for pages" ]] ||
  fail "--fit past the limit said '$err'"
"$tool" --output "$work/long.pdf" "$work/long.markup" || fail "pages of a long document"
[ "$(lines "$work/long.pdf" | wc -l)" -eq 2000 ] || fail "pages of a long document lost lines"

# Usage: sizes out of range, and --page-size where there are no pages.
for size in 0x100 89x500 500x14401 a5 100 x100 100x -1x100 1e3x500 ' 100x100'; do
  "$tool" --page-size="$size" --output "$work/x.pdf" "$doc" 2>/dev/null
  [ $? -eq 2 ] || fail "--page-size='$size' was not a usage error"
done
for args in "--output $work/x.png" "--runs" "--fit --output $work/x.pdf"; do
  "$tool" --page-size a4 $args "$doc" >/dev/null 2>&1
  [ $? -eq 2 ] || fail "--page-size with $args was not a usage error"
done
echo "pdf pages ok"
