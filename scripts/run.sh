#!/usr/bin/env bash
# Installs what is missing, builds the program and opens it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run
cmake --preset program >/dev/null
cmake --build --preset program -j"$(nproc)"
exec build-program/src/app/duruvu "$@"
