#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
export QT_QPA_PLATFORM=offscreen

cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)"
ctest --preset default -j"$(nproc)"

# The same tests again under AddressSanitizer and UBSan (presets in CMakePresets.json), except
# those that install packages or go through CUPS.
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$(nproc)"
ctest --preset asan -j"$(nproc)"

# A short fuzzing run of the session file reader and of the scrambling; a crash fails here.
scripts/fuzz.sh 30

# The Windows build under Wine, where the Qt for Windows is at hand (scripts/windows.sh says
# where it looks); one line says so where it is not.
if scripts/windows.sh check >/dev/null 2>&1; then
    scripts/windows.sh >/dev/null
    scripts/windows-test.sh
else
    echo "Windows: proves omeses, no hi ha el Qt per a Windows (vegeu scripts/windows.sh)"
fi
