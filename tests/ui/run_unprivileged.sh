#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the test cases named "Unprivileged" as an ordinary user: root reads and writes any file,
# so under root they would test nothing. Usage: run_unprivileged.sh TEST_PROGRAM
set -eu
tests=$1
filter='--gtest_filter=*Unprivileged*'
if [ "$(id -u)" -ne 0 ]; then
    exec env QT_QPA_PLATFORM=offscreen "$tests" "$filter"
fi
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
chown nobody:"$(id -gn nobody)" "$home"
setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups \
    env -i HOME="$home" TMPDIR="$home" XDG_RUNTIME_DIR="$home" QT_QPA_PLATFORM=offscreen \
    PATH=/usr/bin:/bin "$tests" "$filter"
