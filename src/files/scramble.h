// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace duruvu {

using Bytes = std::vector<std::uint8_t>;

// Adds 0xBB to each overlapping 32-bit little-endian window, first byte to last; the buffer
// grows by 3 bytes.
void Encrypt(Bytes& bytes);

// Undoes Encrypt window by window, last to first; the 3 trailing bytes are left in place.
// Fewer than 4 bytes are left unchanged.
void Decrypt(Bytes& bytes);

}  // namespace duruvu
