#!/usr/bin/env bash
# check-pngs.sh TOOL COMPARE DIR OUTDIR [--update]: paints every DIR/NAME.markup with
# `TOOL --png` (options from NAME.args) into OUTDIR/NAME.png and compares it with the reference
# DIR/NAME.png; a failing image stays in OUTDIR (or, with --update, becomes the reference).
set -u
tool=$1 compare=$2 dir=$3 out=$4 update=${5:-}
mkdir -p "$out"
failed=0
for markup in "$dir"/*.markup; do
  name=$(basename "${markup%.markup}")
  args=()
  [ -f "$dir/$name.args" ] && read -r -a args < "$dir/$name.args"
  if ! "$tool" "${args[@]}" --png "$out/$name.png" "$markup"; then
    echo "FAILED to paint $markup"; failed=1; continue
  fi
  if [ "$update" = --update ]; then
    cp "$out/$name.png" "$dir/$name.png"
  elif "$compare" "$dir/$name.png" "$out/$name.png"; then
    rm -f "$out/$name.png"
  else
    echo "MISMATCH: $markup; the painted image is $out/$name.png"; failed=1
  fi
done
exit $failed
