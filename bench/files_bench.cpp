// SPDX-License-Identifier: GPL-3.0-or-later
// Record lines, scrambling and the report's operations, each beside the cost of merely copying
// or moving the same output.
#include <benchmark/benchmark.h>

#include <cstring>

#include "comparison.h"
#include "files/record_lines.h"
#include "files/session_file.h"
#include "report/report.h"
#include "sample_session.h"

namespace duruvu::bench {
namespace {

// 1,048,576 bytes.
constexpr std::size_t kOneMiB = std::size_t{1} << 20;

// Builds the record lines from the same finished rows on every iteration. DoNotOptimize keeps the
// result from being discarded.
void registres_Generar_registres(benchmark::State& state) {
    const ExerciseRows rows = finishedRows();
    for (auto _ : state) {
        RecordLines lines = buildRecordLines(rows);
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(registres_Generar_registres);

// Allocating and filling the same 21 lines: what any way of producing them must pay.
void registres_copia(benchmark::State& state) {
    const RecordLines built = buildRecordLines(finishedRows());
    for (auto _ : state) {
        RecordLines lines = built;
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(registres_copia);

// The encoded session record before scrambling: the plain input to the session-sized scrambling
// benchmarks.
Bytes sessionFileBytes() {
    return encodeSession(finishedRecord());
}

Bytes patternBytes(std::size_t size) {
    Bytes bytes(size);
    // A deterministic pattern that changes from byte to byte, truncated to 8 bits. Byte 2 is 2 *
    // 131 + 7 = 269, stored as 13.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 131 + 7);
    return bytes;
}

// Each iteration scrambles a fresh copy, as a save does; the copy is part of the baseline too.
void scrambleBench(benchmark::State& state, const Bytes& plain) {
    for (auto _ : state) {
        Bytes bytes = plain;
        Encrypt(bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    // Throughput counts the plain size once per iteration, so Encrypt, Decrypt and memcpy report
    // comparable bytes per second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * plain.size()));
}

void unscrambleBench(benchmark::State& state, const Bytes& plain) {
    // The input is scrambled once before timing, so each iteration measures only the copy and
    // Decrypt.
    Bytes scrambled = plain;
    Encrypt(scrambled);
    for (auto _ : state) {
        Bytes bytes = scrambled;
        Decrypt(bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * plain.size()));
}

void copyBench(benchmark::State& state, const Bytes& plain) {
    for (auto _ : state) {
        // Each iteration allocates a fresh buffer, as the scrambling benchmarks do, then copies
        // the plain bytes unchanged.
        Bytes bytes(plain.size() + 3);
        std::memcpy(bytes.data(), plain.data(), plain.size());
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * plain.size()));
}

// Each operation runs on one encoded session and on 1 MiB of pattern. This shows both the fixed
// cost of a small file and the per-byte cost of a large buffer.
void xifrat_sessio_Encrypt(benchmark::State& state) {
    scrambleBench(state, sessionFileBytes());
}
void xifrat_sessio_Decrypt(benchmark::State& state) {
    unscrambleBench(state, sessionFileBytes());
}
void xifrat_sessio_memcpy(benchmark::State& state) {
    copyBench(state, sessionFileBytes());
}
void xifrat_1MiB_Encrypt(benchmark::State& state) {
    scrambleBench(state, patternBytes(kOneMiB));
}
void xifrat_1MiB_Decrypt(benchmark::State& state) {
    unscrambleBench(state, patternBytes(kOneMiB));
}
void xifrat_1MiB_memcpy(benchmark::State& state) {
    copyBench(state, patternBytes(kOneMiB));
}
BENCHMARK(xifrat_sessio_Encrypt);
BENCHMARK(xifrat_sessio_Decrypt);
BENCHMARK(xifrat_sessio_memcpy);
BENCHMARK(xifrat_1MiB_Encrypt);
BENCHMARK(xifrat_1MiB_Decrypt);
BENCHMARK(xifrat_1MiB_memcpy);

void llegir_sessio_readScrambledSessionFile(benchmark::State& state) {
    // The scrambled file is produced once, outside the timed loop, so only reading and parsing it
    // is measured.
    const Bytes file = scrambledSessionFile(finishedRecord());
    for (auto _ : state) {
        SessionFileResult result = readScrambledSessionFile(file);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(llegir_sessio_readScrambledSessionFile);

// The same record copied: the allocations of the strings a reader must produce.
void llegir_sessio_copia(benchmark::State& state) {
    const SessionRecord record = finishedRecord();
    for (auto _ : state) {
        SessionRecord copy = record;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(llegir_sessio_copia);

// Builds the report page for the finished record on each iteration. Its baseline copies one
// already-built page.
void informe_buildReport(benchmark::State& state) {
    const SessionRecord record = finishedRecord();
    for (auto _ : state) {
        ReportPage page = buildReport(record, true);
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(informe_buildReport);

void informe_copia(benchmark::State& state) {
    const ReportPage built = buildReport(finishedRecord(), true);
    for (auto _ : state) {
        ReportPage page = built;
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(informe_copia);

// This runs during static initialization, before main, so every pair exists before the reporter
// looks it up. No pair sets a goal, so these rows show times and ratio with no verdict.
[[maybe_unused]] const bool registered = [] {
    addComparison({"registres_Generar_registres", "registres_copia"});
    addComparison({"xifrat_sessio_Encrypt", "xifrat_sessio_memcpy"});
    addComparison({"xifrat_sessio_Decrypt", "xifrat_sessio_memcpy"});
    addComparison({"xifrat_1MiB_Encrypt", "xifrat_1MiB_memcpy"});
    addComparison({"xifrat_1MiB_Decrypt", "xifrat_1MiB_memcpy"});
    addComparison({"llegir_sessio_readScrambledSessionFile", "llegir_sessio_copia"});
    addComparison({"informe_buildReport", "informe_copia"});
    return true;
}();

}  // namespace
}  // namespace duruvu::bench
