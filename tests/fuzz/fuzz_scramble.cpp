// SPDX-License-Identifier: GPL-3.0-or-later
// Encrypt slides one 32-bit window through a register instead of reloading each window; this
// checks it against the plain window-by-window definition, and that Decrypt gives back every
// byte, carries out of a window included.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "files/scramble.h"
#include "session_round_trip.h"

namespace {

duruvu::Bytes scrambleWindowByWindow(const std::uint8_t* data, std::size_t size) {
    duruvu::Bytes bytes(data, data + size);
    bytes.resize(size + 3, 0);
    for (std::size_t at = 0; at < size; ++at) {
        std::uint32_t window = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            window |= std::uint32_t{bytes[at + i]} << (8 * i);
        }
        window += 0xBB;
        for (std::size_t i = 0; i < 4; ++i) {
            bytes[at + i] = static_cast<std::uint8_t>(window >> (8 * i));
        }
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    duruvu::Bytes bytes(data, data + size);
    duruvu::Encrypt(bytes);
    if (bytes.size() != size + 3) {
        duruvu::fuzz::fail("Encrypt did not grow the bytes by exactly 3");
    }
    if (bytes != scrambleWindowByWindow(data, size)) {
        duruvu::fuzz::fail("Encrypt differs from the window-by-window scramble");
    }
    duruvu::Decrypt(bytes);
    if (bytes.size() != size + 3 || !std::equal(data, data + size, bytes.begin())) {
        duruvu::fuzz::fail("Decrypt did not give back the bytes given to Encrypt");
    }
    return 0;
}
