#!/usr/bin/env bash
# Installs the Debian packages that are missing, and nothing else. Quick when all are there.
#   scripts/setup.sh run    what building and running the program needs
#   scripts/setup.sh test   that, plus what the whole test suite needs
#   scripts/setup.sh bench  that, plus what the benchmarks need
set -euo pipefail

run_packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-translations-l10n libgl-dev libcups2-dev
    fonts-liberation
)
test_packages=(
    libgtest-dev libgmock-dev
    xvfb xauth xdotool x11-utils poppler-utils python3
    dbus-daemon at-spi2-core python3-pyatspi
    cups cups-client cups-bsd printer-driver-cups-pdf
    desktop-file-utils appstream dpkg-dev file lintian man-db groff-base
    clang libclang-rt-14-dev e2fsprogs util-linux
    dbus at-spi2-core python3-pyatspi
)

bench_packages=(libbenchmark-dev)

packages=("${run_packages[@]}")
case "${1:-run}" in
    test) packages+=("${test_packages[@]}") ;;
    bench) packages+=("${bench_packages[@]}") ;;
esac

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi
echo "Instal·lant: ${missing[*]}"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
