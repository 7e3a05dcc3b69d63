#!/usr/bin/env bash
# Installs the Debian packages that are missing, and nothing else. Quick when all are there.
#   scripts/setup.sh run    what building and running the program needs
#   scripts/setup.sh test   that, plus what the whole test suite needs
set -euo pipefail

run_packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-translations-l10n libgl-dev libcups2-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-liberation
)
test_packages=(
    xvfb xauth xdotool x11-utils poppler-utils python3
    cups cups-client cups-bsd printer-driver-cups-pdf
    desktop-file-utils appstream dpkg-dev file lintian man-db groff-base
    clang libclang-rt-14-dev e2fsprogs util-linux
)

packages=("${run_packages[@]}")
if [[ "${1:-run}" == test ]]; then packages+=("${test_packages[@]}"); fi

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
