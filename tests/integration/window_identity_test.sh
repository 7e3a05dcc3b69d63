#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# On a real X server: the window carries its icon at every size (_NET_WM_ICON, what task bars
# and Alt-Tab draw) and a class that names its desktop entry's StartupWMClass.
#   window_identity_test.sh PROGRAM DESKTOP_FILE
set -euo pipefail
program=$1 desktop=$2
home=$(mktemp -d)
export HOME=$home XDG_RUNTIME_DIR=$home XDG_CONFIG_HOME=$home/config
"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$home"' EXIT
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)

fail() { echo "FAIL: $*" >&2; exit 1; }
class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[[ -n $class ]] || fail "$desktop has no StartupWMClass"
xprop -id "$window" WM_CLASS | grep -q "\"$class\"\$" ||
    fail "the window's class is $(xprop -id "$window" WM_CLASS), not $class"
icons=$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | sort -u)
# Qt's X platform sends sizes up to 128 px; the 256 px bitmap is the launcher's.
for size in 16 32 48 64 128; do
    grep -q "Icon ($size x $size)" <<<"$icons" || fail "no ${size}px icon in _NET_WM_ICON: $icons"
done
echo "window icon and class: OK"
