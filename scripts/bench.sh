#!/usr/bin/env bash
# Builds the benchmarks in Release (build-bench) and runs them all; each measured operation is
# printed beside its baseline with their ratio. Extra arguments go to Google Benchmark, e.g.
#   scripts/bench.sh --benchmark_filter=arrencada --benchmark_repetitions=5
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh bench
export QT_QPA_PLATFORM=offscreen

cmake --preset bench >/dev/null
cmake --build --preset bench --target duruvu_bench duruvu_startup_memory -j"$(nproc)"

build-bench/bench/duruvu_bench "$@"

# Peak memory of a start-up, the main window beside a bare window with the same controls; the
# main window's run writes the plan of its controls for the bare one.
plan=$(mktemp)
trap 'rm -f "$plan"' EXIT
form_kib=$(build-bench/bench/duruvu_startup_memory form "$plan" 2>/dev/null)
bare_kib=$(build-bench/bench/duruvu_startup_memory bare "$plan" 2>/dev/null)
echo
awk -v f="$form_kib" -v b="$bare_kib" 'BEGIN {
    printf "%-36s %11d KiB %11d KiB %6.2fx   <= 1.30x  %s\n", "memòria màxima en arrencar", f, b,
           f / b, (f / b <= 1.3 ? "complert" : "NO complert")
}'
