#!/usr/bin/env bash
# check-exports.sh LIBRARY PREFIX: every symbol the shared library defines for others is of
# the public interface, its name (demangled) starting with PREFIX, and there are some.
set -euo pipefail
library=$1
prefix=$2
symbols=$(nm -D --defined-only "$library" | c++filt | awk '$2 != "A" { $1 = ""; $2 = ""; sub(/^  /, ""); print }')
if [ -z "$symbols" ]; then
  echo "check-exports.sh: $library exports nothing" >&2
  exit 1
fi
foreign=$(grep -v "^${prefix}" <<<"$symbols" || true)
if [ -n "$foreign" ]; then
  echo "check-exports.sh: $library exports more than its interface:" >&2
  echo "$foreign" >&2
  exit 1
fi
echo "$(wc -l <<<"$symbols") symbols, all $prefix..."
