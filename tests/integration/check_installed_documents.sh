#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the manual pages and the package documents installed under ROOT (/ for the system
# itself): compressed in their standard places, rendering without a warning, the licence named.
#   check_installed_documents.sh ROOT
set -euo pipefail
root=${1%/}
share=$root/usr/share

fail() { echo "FAIL: $*" >&2; exit 1; }

for program in duruvu duruvu-informe duruvu-classe; do
    page=$share/man/man1/$program.1.gz
    [[ -f $page ]] || fail "$page is not installed"
    gzip -t "$page" || fail "$page is not a gzip file"
    warnings=$(MANWIDTH=100 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "$page renders with warnings: $warnings"
    MANWIDTH=100 LC_ALL=C.UTF-8 man -E UTF-8 -l "$page" | grep -q "^ESTAT DE SORTIDA" ||
        fail "$page does not render its sections"
done
copyright=$share/doc/duruvu/copyright
[[ -f $copyright ]] || fail "$copyright is not installed"
grep -q "^License: GPL-3+" "$copyright" || fail "$copyright names no licence"
zcat "$share/doc/duruvu/changelog.gz" | head -1 | grep -q "^duruvu (" ||
    fail "$share/doc/duruvu/changelog.gz is not the package's changelog"
echo "documents under ${root:-/}: OK"
