#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one in turn, stopping at the first crash.
#   scripts/fuzz.sh            60 seconds a target
#   scripts/fuzz.sh 900        a long run: 15 minutes a target
# New inputs go to build-fuzz/corpus/<target>; the seeds in tests/fuzz/corpus are only read.
# An input that breaks a target is left in build-fuzz/artifacts and its log is printed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)"

run_target() {
    local name=$1
    shift
    local program=build-fuzz/tests/fuzz/fuzz_$name
    local work=build-fuzz/corpus/$name log=build-fuzz/logs/$name.log
    if [[ ! -x $program ]]; then
        echo "fuzz_$name: no s'ha construït ($program)" >&2
        return 1
    fi
    mkdir -p "$work" build-fuzz/artifacts build-fuzz/logs
    if ! "$program" "$work" tests/fuzz/corpus/"$name" \
        -max_total_time="$seconds" -max_len=4096 -rss_limit_mb=1024 -timeout=10 \
        -artifact_prefix=build-fuzz/artifacts/"$name"- -print_final_stats=1 "$@" >"$log" 2>&1; then
        tail -n 60 "$log"
        echo "fuzz_$name: ha trobat una fallada (entrada a build-fuzz/artifacts)" >&2
        return 1
    fi
    local runs cov
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1)
    echo "fuzz_$name: $runs execucions en ${seconds} s, $cov, cap fallada"
}

run_target session_reader
run_target session_decoder -dict=tests/fuzz/session_items.dict
run_target scramble
