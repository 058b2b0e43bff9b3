#!/usr/bin/env bash
# man-pages.sh PROGRAM PAGE [PROGRAM PAGE]...: each page formats without a warning, describes
# every option its program's --help lists (short and long) as an option of its own, and
# describes none that --help does not list.
set -u
fail() { echo "FAIL: $*"; exit 1; }
[ $# -ge 2 ] && [ $(($# % 2)) -eq 0 ] || fail "usage: man-pages.sh PROGRAM PAGE..."
while [ $# -gt 0 ]; do
  program=$1 page=$2
  shift 2
  name=$(basename "$page")
  said=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) && [ -z "$said" ] ||
    fail "$name: $said"
  help=$("$program" --help) || fail "$program --help"
  # The options --help lists: "  -o, --output FILE" gives -o and --output.
  listed=$(printf '%s\n' "$help" | grep -oE '^ +(-[a-zA-Z], )?--[a-z][-a-z]*' | grep -oE -- '--?[a-zA-Z][-a-z]*' | sort -u)
  [ -n "$listed" ] || fail "$program --help lists no options"
  # The tags of the page's paragraphs that are options, as "-o FILE, --output FILE" or
  # "--encoding=E".
  tags=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$page" 2>/dev/null | grep -E '^ {7}-')
  described=$({ printf '%s\n' "$tags" | grep -oE '^ {7}--?[a-zA-Z][-a-z]*';
                printf '%s\n' "$tags" | grep -oE ', --?[a-zA-Z][-a-z]*'; } | grep -oE -- '--?[a-zA-Z][-a-z]*' | sort -u)
  missing=$(comm -23 <(printf '%s\n' "$listed") <(printf '%s\n' "$described"))
  [ -z "$missing" ] || fail "$name does not describe what --help lists: $(echo $missing)"
  extra=$(comm -13 <(printf '%s\n' "$listed") <(printf '%s\n' "$described"))
  [ -z "$extra" ] || fail "$name describes what --help does not list: $(echo $extra)"
  echo "$name: $(echo $listed)"
done
echo "man pages ok"
