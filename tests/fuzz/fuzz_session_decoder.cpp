// SPDX-License-Identifier: GPL-3.0-or-later
// The same reader on unscrambled bytes: mutations then hit the item syntax directly instead of
// having to get through the scrambling first.
#include <cstddef>
#include <cstdint>
#include <span>

#include "files/session_file.h"
#include "session_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> plain(data, size);
    const duruvu::SessionFileResult result = duruvu::decodeSession(plain);
    if (result.ok()) {
        duruvu::fuzz::checkAcceptedRecord(result.record);
    }
    return 0;
}
