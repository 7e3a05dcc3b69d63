#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the programs, launcher, icon and software-centre entry installed under ROOT (/ for the
# system itself): all in their standard places, valid, and pointing at each other.
#   check_installed_desktop_files.sh ROOT
set -euo pipefail
root=${1%/}
share=$root/usr/share
id=cat.duruvu.Duruvu
desktop=$share/applications/$id.desktop
metainfo=$share/metainfo/$id.metainfo.xml

fail() { echo "FAIL: $*" >&2; exit 1; }

for program in duruvu duruvu-informe duruvu-classe; do
    [[ -x $root/usr/bin/$program ]] || fail "$root/usr/bin/$program is not installed"
done
desktop-file-validate "$desktop" || fail "$desktop does not validate"
appstreamcli validate --pedantic --no-net "$metainfo" >/dev/null || {
    appstreamcli validate --pedantic --no-net "$metainfo" >&2
    fail "$metainfo does not validate"
}

icon=$(sed -n 's/^Icon=//p' "$desktop")
svg=$share/icons/hicolor/scalable/apps/$icon.svg
[[ -f $svg ]] || fail "the launcher's icon $icon is not installed as $svg"
python3 -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' "$svg" ||
    fail "$svg is not well-formed"

for size in 16 32 48 64 128 256; do
    png=$share/icons/hicolor/${size}x$size/apps/$icon.png
    [[ $(file -b "$png" 2>/dev/null) == "PNG image data, $size x $size,"* ]] ||
        fail "$png is not a ${size}px PNG"
done

command=$(sed -n 's/^Exec=//p' "$desktop")
[[ -x $root/usr/bin/${command%% *} ]] || fail "the launcher runs ${command%% *}, not installed"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "$metainfo does not launch $id.desktop"
# The teacher's window has its own launcher, with the same icon, that the entry launches too.
classe=$share/applications/$id.Classe.desktop
desktop-file-validate "$classe" || fail "$classe does not validate"
[[ $(sed -n 's/^Icon=//p' "$classe") == "$icon" ]] || fail "$classe has another icon"
classe_command=$(sed -n 's/^Exec=//p' "$classe")
[[ -x $root/usr/bin/${classe_command%% *} ]] ||
    fail "the teacher's launcher runs ${classe_command%% *}, not installed"
grep -q "<launchable type=\"desktop-id\">$id.Classe.desktop</launchable>" "$metainfo" ||
    fail "$metainfo does not launch $id.Classe.desktop"
echo "desktop files under ${root:-/}: OK"
