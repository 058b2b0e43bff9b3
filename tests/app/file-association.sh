#!/usr/bin/env bash
# file-association.sh DESKTOP_ENTRY MIME_XML: the desktop entry opens files of both types, and
# the shared-mime-info package gives ".markup" files the program's own type.
set -u
entry=$1
mime=$2
fail() { echo "FAIL: $*"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

desktop-file-validate "$entry" || fail "the desktop entry does not validate"
grep -qx 'Exec=orvanto2 %f' "$entry" || fail "Exec does not take a file"
types=$(sed -n 's/^MimeType=//p' "$entry")
[ "$types" = "text/html;text/x-orvanto-markup;" ] || fail "MimeType: '$types'"

mkdir -p "$work/mime/packages"
cp "$mime" "$work/mime/packages/"
XDG_DATA_DIRS=$work XDG_DATA_HOME=$work update-mime-database "$work/mime" || fail "update-mime-database refused the package"
grep -qx 'text/x-orvanto-markup:\*\.markup' "$work/mime/globs" || fail "no glob for .markup: $(cat "$work/mime/globs")"
[ -f "$work/mime/text/x-orvanto-markup.xml" ] || fail "no type text/x-orvanto-markup"
echo "file association ok"
