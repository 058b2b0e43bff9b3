#!/usr/bin/env bash
# with-accessibility-bus.sh COMMAND...: runs the command on a session bus of its own, where the
# desktop's accessibility bus starts on demand and programs take part in it.
set -euo pipefail
# The accessibility client library allocates through glib, whose frames the sanitizer's fast
# unwinder cannot follow; unwound in full, a leak report names where it comes from.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"
exec dbus-run-session -- env -u NO_AT_BRIDGE "$@"
