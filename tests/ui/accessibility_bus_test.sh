#!/usr/bin/env bash
# Runs the program with its accessibility bridge on and reads it from the accessibility bus.
# Started by CTest under xvfb-run and dbus-run-session; needs nothing of the user's desktop.
set -euo pipefail
program=$1
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home
mkdir -m 700 -p "$XDG_RUNTIME_DIR" "$HOME"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
pid=
cleanup() {
    [[ -n $pid ]] && { kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true; }
    rm -rf "$work"
}
trap cleanup EXIT
"$program" & pid=$!
timeout 60 /usr/bin/python3 "$(dirname "$0")/accessibility_bus_test.py"
