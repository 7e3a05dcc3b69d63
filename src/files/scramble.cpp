// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/scramble.h"

#include <cstddef>

namespace duruvu {

namespace {

constexpr std::uint32_t kScrambleConstant = 0xBB;
constexpr std::size_t kWindowSize = 4;
constexpr std::size_t kPastEnd = kWindowSize - 1;

std::uint32_t loadWindow(const Bytes& bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 |
           std::uint32_t{bytes[at + 2]} << 16 | std::uint32_t{bytes[at + 3]} << 24;
}

void storeWindow(Bytes& bytes, std::size_t at, std::uint32_t window) {
    for (std::size_t i = 0; i < kWindowSize; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(window >> (8 * i));
    }
}

}  // namespace

// The windows overlap, so each step must see the previous step's result. Keeping the current
// window in a register and sliding it one byte at a time gives exactly that without reloading
// bytes that were just stored.
void Encrypt(Bytes& bytes) {
    const std::size_t length = bytes.size();
    bytes.resize(length + kPastEnd, 0);  // the last windows reach past the end and read zeros
    if (length == 0) {
        return;
    }
    std::uint32_t window = loadWindow(bytes, 0);
    for (std::size_t at = 0;; ++at) {
        window += kScrambleConstant;
        if (at + 1 == length) {
            storeWindow(bytes, at, window);
            return;
        }
        bytes[at] = static_cast<std::uint8_t>(window);  // no later window touches this byte
        window = window >> 8 | std::uint32_t{bytes[at + kWindowSize]} << 24;
    }
}

void Decrypt(Bytes& bytes) {
    if (bytes.size() < kWindowSize) {
        return;
    }
    std::size_t at = bytes.size() - kWindowSize;
    std::uint32_t window = loadWindow(bytes, at);
    for (;; --at) {
        window -= kScrambleConstant;
        if (at == 0) {
            storeWindow(bytes, at, window);
            return;
        }
        bytes[at + kPastEnd] = static_cast<std::uint8_t>(window >> 24);  // final from here on
        window = window << 8 | bytes[at - 1];
    }
}

}  // namespace duruvu
