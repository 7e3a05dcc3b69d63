#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the README's test command in a Debian 13 (trixie) chroot made with debootstrap from the
# Debian mirror this machine already uses. Run as root on a Debian machine:
#   scripts/check-debian13.sh [CHROOT]      (default /var/tmp/duruvu-debian13)
# An existing CHROOT is used again (its packages stay installed); remove it to start afresh.
# The checkout is copied to /root/duruvu inside, a folder user nobody cannot enter. The packages
# are installed with the host's network; the tests then run in a network namespace of their own
# (loopback only) and a process namespace, so the CUPS and X servers they start can neither
# reach the host's nor outlive the run. Every mount made here is undone on exit, also on failure.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
root=$(realpath -m "${1:-/var/tmp/duruvu-debian13}")

[[ $(id -u) -eq 0 ]] || { echo "check-debian13.sh: cal executar-lo com a root" >&2; exit 1; }

# The first Debian archive named in APT's sources (one-line or deb822 style).
debian_mirror() {
    cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources \
        2>/dev/null | grep -v '^[[:space:]]*#' | grep -o 'https\?://[^ ]*/debian/\?\( \|$\)' |
        head -n 1 | tr -d ' '
}

unmount_all() {
    local target
    findmnt -rn -o TARGET | grep -F "$root/" | sort -r | while read -r target; do
        umount "$target" 2>/dev/null || umount -l "$target"
    done
}
trap unmount_all EXIT

if [[ ! -x $root/usr/bin/apt-get ]]; then
    command -v debootstrap >/dev/null ||
        env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
    mirror=$(debian_mirror)
    mirror=${mirror:-http://deb.debian.org/debian}
    echo "debootstrap trixie $root $mirror"
    debootstrap --variant=minbase trixie "$root" "$mirror"
fi
# Packages installed inside must not start their services in the host's namespaces.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"
cp /etc/resolv.conf "$root/etc/resolv.conf"

mount -t proc proc "$root/proc"
mount --rbind /sys "$root/sys" && mount --make-rslave "$root/sys"
mount --rbind /dev "$root/dev" && mount --make-rslave "$root/dev"
mount -t tmpfs tmpfs "$root/run"
mount -t tmpfs tmpfs "$root/tmp"

rm -rf "$root/root/duruvu"
mkdir -p "$root/root/duruvu"
chmod 700 "$root/root"
git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
    tar -C "$source_dir" --null -T - --ignore-failed-read -cf - |
    tar -C "$root/root/duruvu" -xf -

inside=(env -i HOME=/root LANG=C.UTF-8 TERM=dumb
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
chroot "$root" "${inside[@]}" /root/duruvu/scripts/setup.sh test

echo "Debian $(cat "$root/etc/debian_version"): ./scripts/test.sh"
unshare --net --pid --fork --kill-child --mount --propagation slave \
    sh -c 'ip link set lo up && mount -t proc proc "$1/proc" && shift && exec chroot "$@"' \
    sh "$root" "$root" "${inside[@]}" sh -c 'cd /root/duruvu && ./scripts/test.sh'
