#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the test cases named "Unprivileged" as an ordinary user: root reads and writes any file,
# so under root they would test nothing. Usage: run_unprivileged.sh TEST_PROGRAM
# The program is copied to a folder of nobody's own under /tmp first, since the checkout may
# lie where nobody cannot enter (under /root, mode 0700). Exit status 77: it cannot run here.
set -eu
tests=$1
filter='--gtest_filter=*Unprivileged*'
if [ "$(id -u)" -ne 0 ]; then
    exec env QT_QPA_PLATFORM=offscreen "$tests" "$filter"
fi
home=$(mktemp -d -p /tmp duruvu-unprivileged.XXXXXX)
trap 'rm -rf "$home"' EXIT
cp "$tests" "$home/tests"
chown -R nobody:"$(id -gn nobody)" "$home"
as_nobody() {
    setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups \
        env -i HOME="$home" TMPDIR="$home" XDG_RUNTIME_DIR="$home" QT_QPA_PLATFORM=offscreen \
        PATH=/usr/bin:/bin "$@"
}
if ! as_nobody test -x "$home/tests"; then
    echo "cannot run: user nobody cannot run a program from $home (/tmp mounted noexec?)" >&2
    exit 77
fi
as_nobody "$home/tests" "$filter"
