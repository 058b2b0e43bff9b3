#!/usr/bin/env bash
# with-accessibility-bus.sh COMMAND...: runs the command on a session bus of its own, where the
# desktop's accessibility bus starts on demand and programs take part in it.
set -euo pipefail
exec dbus-run-session -- env -u NO_AT_BRIDGE "$@"
