// SPDX-License-Identifier: GPL-3.0-or-later
// The scramble step by step as a file operation: read four bytes at p (zeros past the end), add,
// write them back. Slow and obvious, to hold the real one against.
#pragma once

#include <cstddef>
#include <cstdint>

#include "files/scramble.h"

namespace duruvu {

inline Bytes referenceEncrypt(Bytes bytes) {
    const std::size_t length = bytes.size();
    bytes.resize(length + 3, 0);
    for (std::size_t p = 0; p < length; ++p) {
        std::uint32_t window = 0;
        for (std::size_t i = 0; i < 4; ++i) window |= std::uint32_t{bytes[p + i]} << (8 * i);
        window += 0xBB;
        for (std::size_t i = 0; i < 4; ++i)
            bytes[p + i] = static_cast<std::uint8_t>(window >> (8 * i));
    }
    return bytes;
}

}  // namespace duruvu
