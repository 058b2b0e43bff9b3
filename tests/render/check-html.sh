#!/usr/bin/env bash
# check-html.sh TOOL COMPARE DIR OUTDIR [--update]: reads every DIR/NAME.html with TOOL (options
# from NAME.args) and compares its --pieces and --runs byte for byte with NAME.pieces and
# NAME.runs, and its image, as tall as the document, with NAME.png; a failing image stays in
# OUTDIR. With --update the outputs become the expected ones.
set -u
tool=$1 compare=$2 dir=$3 out=$4 update=${5:-}
mkdir -p "$out"
failed=0
for html in "$dir"/*.html; do
  name=$(basename "${html%.html}")
  args=()
  [ -f "$dir/$name.args" ] && read -r -a args < "$dir/$name.args"
  for mode in pieces runs; do
    actual=$("$tool" "${args[@]}" "--$mode" "$html"; echo "rc=$?")
    if [ "$update" = --update ]; then
      printf '%s\n' "$actual" > "$dir/$name.$mode"
    elif ! diff -u "$dir/$name.$mode" <(printf '%s\n' "$actual"); then
      echo "MISMATCH: $html --$mode"; failed=1
    fi
  done
  if ! "$tool" "${args[@]}" --fit --png "$out/$name.png" "$html"; then
    echo "FAILED to paint $html"; failed=1; continue
  fi
  if [ "$update" = --update ]; then
    cp "$out/$name.png" "$dir/$name.png"
  elif "$compare" "$dir/$name.png" "$out/$name.png"; then
    rm -f "$out/$name.png"
  else
    echo "MISMATCH: $html; the painted image is $out/$name.png"; failed=1
  fi
done
exit $failed
