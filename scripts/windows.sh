#!/usr/bin/env bash
# Builds Duruvu for Windows (x86-64) on Debian, cross-compiled against a static Qt, and packs
# the zip and the installer into build-windows/packages.
#   scripts/windows.sh          build the programs and the packages
#   scripts/windows.sh check    say where the Qt for Windows is found, or exit 1 when it is not
# The Qt for Windows is looked for, in this order, at $DURUVU_QT_MINGW (the packed .tar.xz or
# an unpacked tree), in ../shared/toolchains beside the checkout, and in the cache that
# scripts/build-qt-mingw.sh fills (~/.cache/duruvu/qt-mingw).
set -euo pipefail
cd "$(dirname "$0")/.."
qt_name=qt6.4.2-mingw-w64-static
build=build-windows
cache=${XDG_CACHE_HOME:-$HOME/.cache}/duruvu/qt-mingw

find_qt() {
    local place
    for place in "${DURUVU_QT_MINGW:-}" ../shared/toolchains/$qt_name.tar.xz \
                 "$cache/$qt_name.tar.xz" "$cache/$qt_name"; do
        [[ -n "$place" && -e "$place" ]] && { echo "$place"; return 0; }
    done
    return 1
}

if ! qt=$(find_qt); then
    echo "No es troba el Qt per a Windows ($qt_name). Doneu-ne el camí a DURUVU_QT_MINGW" \
         "(l'arxiu .tar.xz o la carpeta desempaquetada), poseu-lo a ../shared/toolchains," \
         "o feu-lo amb scripts/build-qt-mingw.sh (una hora, a $cache)." >&2
    exit 1
fi
[[ "${1:-}" == check ]] && { echo "$qt"; exit 0; }

packages=(g++-mingw-w64-x86-64-posix mingw-w64-tools qt6-base-dev-tools qt6-translations-l10n
          wine wine64 nsis librsvg2-bin icoutils cmake ninja-build xz-utils)
missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
if [[ ${#missing[@]} -gt 0 ]]; then
    sudo=()
    [[ $(id -u) -ne 0 ]] && sudo=(sudo)
    echo "Instal·lant: ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
        --no-install-recommends "${missing[@]}"
fi

# A packed Qt is unpacked into the build folder once for each packed file.
if [[ -d "$qt" ]]; then
    qt_dir=$(realpath "$qt")
else
    qt_dir=$PWD/$build/$qt_name
    stamp=$build/$qt_name.from
    if [[ ! -d "$qt_dir" || "$(cat "$stamp" 2>/dev/null)" != "$(realpath "$qt")" ]]; then
        echo "Desempaquetant $qt"
        rm -rf "$qt_dir"
        mkdir -p "$build"
        tar -C "$build" -xJf "$qt"
        realpath "$qt" > "$stamp"
    fi
fi

cmake --preset windows -DDURUVU_QT_MINGW_DIR="$qt_dir" >/dev/null
cmake --build --preset windows -j"$(nproc)"
cmake --build --preset windows --target windows_packages
ls -1 "$build"/packages/*.zip "$build"/packages/*.exe
