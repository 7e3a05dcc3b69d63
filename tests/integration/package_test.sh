#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from the build tree, checks it with lintian, installs it, renders a
# saved session with the installed tool, checks the desktop files and manual pages and removes
# the package again, also on failure.
#   package_test.sh BUILD_DIR SOURCE_DIR VERSION FIXTURE_MAKER
set -euo pipefail
build=$1 source=$2 version=$3 maker=$4
here=$(cd "$(dirname "$0")" && pwd)
skip=77

as_root=()
if [[ $(id -u) -ne 0 ]]; then
    if ! sudo -n true 2>/dev/null; then
        echo "SKIP: installing a package needs root or password-less sudo" >&2
        exit $skip
    fi
    as_root=(sudo -n)
fi
# A copy someone installed on purpose is not ours to replace or remove.
if [[ $(dpkg-query -W -f='${Status}' duruvu 2>/dev/null || true) == "install ok installed" ]]; then
    echo "SKIP: a duruvu package is already installed on this system" >&2
    exit $skip
fi

apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -qq -o DPkg::Lock::Timeout=60)
work=$(mktemp -d)
remove_package() {
    if dpkg-query -W -f='${Status}' duruvu 2>/dev/null | grep -q "ok installed"; then
        "${apt[@]}" remove duruvu >/dev/null
    fi
}
trap 'remove_package; rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >/dev/null
deb=$work/package/duruvu_${version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || { echo "FAIL: no $deb" >&2; exit 1; }
# Errors and warnings both fail; lintian's notes on root are not about the package.
lintian --fail-on error,warning "$deb" 2> >(grep -v "running with root privileges" >&2) ||
    { echo "FAIL: lintian finds fault with the package" >&2; exit 1; }
"${apt[@]}" install "$deb" >/dev/null

[[ $(/usr/bin/duruvu-informe --versio) == "duruvu-informe $version" ]] ||
    { echo "FAIL: the installed tool reports another version" >&2; exit 1; }

session=$source/tests/fixtures/sessio_acabada.tlx
if [[ ! -f $session ]]; then
    session=$work/sessio.tlx
    "$maker" "$session" "Anna Vidal" 14/03/2024 30 41 2:05
fi
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    /usr/bin/duruvu-informe --pdf "$work/informe.pdf" "$session"
pages=$(pdfinfo "$work/informe.pdf" | sed -n 's/^Pages: *//p')
[[ $pages == 1 ]] || { echo "FAIL: the report has $pages pages" >&2; exit 1; }
pdftotext "$work/informe.pdf" - | grep -q "Nom i cognoms:" ||
    { echo "FAIL: the report lacks the student line" >&2; exit 1; }

"$here/check_installed_desktop_files.sh" /
"$here/check_installed_documents.sh" /

remove_package
[[ ! -e /usr/bin/duruvu-informe ]] || { echo "FAIL: removing left the tool behind" >&2; exit 1; }
echo "package: OK"
