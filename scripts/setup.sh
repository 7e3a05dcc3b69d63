#!/usr/bin/env bash
# Installs the Debian packages that are missing, and nothing else. Quick when all are there.
#   scripts/setup.sh run    what building and running the program needs
#   scripts/setup.sh test   that, plus what the whole test suite needs
#   scripts/setup.sh bench  that, plus what the benchmarks need
set -euo pipefail

run_packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-translations-l10n libgl-dev libcups2-dev
    fonts-liberation librsvg2-bin libxcb-cursor0
)
test_packages=(
    libgtest-dev libgmock-dev
    xvfb xauth xdotool x11-utils poppler-utils python3
    dbus-daemon at-spi2-core python3-pyatspi
    cups cups-client cups-bsd printer-driver-cups-pdf
    desktop-file-utils appstream dpkg-dev file lintian man-db groff-base
    clang e2fsprogs util-linux fonts-dejavu-core fonts-urw-base35
)

bench_packages=(libbenchmark-dev)

sudo=()
if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi
updated=false

install_missing() {
    local missing=() package status
    for package in "$@"; do
        status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
        [[ "$status" == "install ok installed" ]] || missing+=("$package")
    done
    [[ ${#missing[@]} -eq 0 ]] && return 0
    echo "Instal·lant: ${missing[*]}"
    if [[ $updated == false ]]; then
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
        updated=true
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
}

# libFuzzer's runtime is packaged per clang release (14 in Debian 12, 19 in Debian 13), and
# with the compiler's common files before Debian split it out.
clang_runtime() {
    local major
    major=$(clang --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -n 1)
    if apt-cache show "libclang-rt-$major-dev" >/dev/null 2>&1; then
        echo "libclang-rt-$major-dev"
    else
        echo "libclang-common-$major-dev"
    fi
}

packages=("${run_packages[@]}")
case "${1:-run}" in
    test) packages+=("${test_packages[@]}") ;;
    bench) packages+=("${bench_packages[@]}") ;;
esac
install_missing "${packages[@]}"
if [[ ${1:-run} == test ]]; then install_missing "$(clang_runtime)"; fi
