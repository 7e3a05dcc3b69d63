// SPDX-License-Identifier: GPL-3.0-or-later
// Encrypt slides one 32-bit window through a register instead of reloading each window; this
// checks it against the plain window-by-window definition, and that Decrypt gives back every
// byte, carries out of a window included.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "files/scramble.h"
#include "session_round_trip.h"
#include "support/reference_scramble.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    duruvu::Bytes bytes(data, data + size);
    duruvu::Encrypt(bytes);
    if (bytes.size() != size + 3) {
        duruvu::fuzz::fail("Encrypt did not grow the bytes by exactly 3");
    }
    if (bytes != duruvu::referenceEncrypt(duruvu::Bytes(data, data + size))) {
        duruvu::fuzz::fail("Encrypt differs from the window-by-window scramble");
    }
    duruvu::Decrypt(bytes);
    if (bytes.size() != size + 3 || !std::equal(data, data + size, bytes.begin())) {
        duruvu::fuzz::fail("Decrypt did not give back the bytes given to Encrypt");
    }
    return 0;
}
