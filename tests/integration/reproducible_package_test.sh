#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package twice from one build tree, a few seconds apart, and checks that the
# two are the same bytes: every date inside comes from the changelog, none from the clock.
#   reproducible_package_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

make_package() {
    env -u SOURCE_DATE_EPOCH cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/$1" \
        >/dev/null
    find "$work/$1" -maxdepth 1 -name '*.deb'
}
first=$(make_package first)
sleep 2
second=$(make_package second)
if ! cmp -s "$first" "$second"; then
    echo "FAIL: two packages from one tree differ:" >&2
    diff <(dpkg-deb -c "$first") <(dpkg-deb -c "$second") >&2 || true
    exit 1
fi
echo "reproducible package: OK"
