// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes handed to the reader as a saved session file: a record or an error, never a crash,
// and an accepted record survives being saved again.
#include <cstddef>
#include <cstdint>
#include <span>

#include "files/session_file.h"
#include "session_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const duruvu::SessionFileResult result = duruvu::readScrambledSessionFile(bytes);
    if (result.ok()) {
        duruvu::fuzz::checkAcceptedRecord(result.record);
    }
    return 0;
}
