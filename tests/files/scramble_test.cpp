// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/scramble.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <ostream>
#include <random>

#include "support/reference_scramble.h"

namespace duruvu {
namespace {

// Checks Encrypt and Decrypt on small known buffers, on inputs too short to decrypt, on random
// buffers against the stepwise referenceEncrypt, and on one large buffer for speed. Encrypt
// lengthens a buffer by three bytes. Decrypt keeps the length, so a round trip gives the plain
// bytes followed by three zeros, which withTrailingZeros builds for comparison.
Bytes withTrailingZeros(Bytes bytes) {
    bytes.insert(bytes.end(), 3, 0);
    return bytes;
}

struct ScrambleCase {
    const char* name;
    Bytes plain;
    Bytes scrambled;
    friend std::ostream& operator<<(std::ostream& out, const ScrambleCase& c) {
        return out << c.name;
    }
};

class ScrambleExampleTest : public testing::TestWithParam<ScrambleCase> {};

TEST_P(ScrambleExampleTest, EncryptGivesTheKnownBytes) {
    Bytes bytes = GetParam().plain;
    // Encrypt works in place, so the buffer that comes back is three bytes longer.
    Encrypt(bytes);
    EXPECT_EQ(bytes, GetParam().scrambled);
}

TEST_P(ScrambleExampleTest, DecryptGivesThePlainBytesBack) {
    Bytes bytes = GetParam().scrambled;
    Decrypt(bytes);
    // Five plain bytes scramble to eight, and decrypting those eight gives the five back followed
    // by three zeros.
    EXPECT_EQ(bytes, withTrailingZeros(GetParam().plain));
}

// The expected bytes in each case are three longer than the plain ones, and the names say which
// step of the scramble they exercise.
INSTANTIATE_TEST_SUITE_P(
    Examples, ScrambleExampleTest,
    testing::Values(
        ScrambleCase{"WorkedExample",
                     {0x45, 0x44, 0x44, 0x44, 0x00},
                     {0x00, 0x00, 0x00, 0x00, 0xBC, 0x00, 0x00, 0x00}},
        ScrambleCase{"OneByte", {0x00}, {0xBB, 0x00, 0x00, 0x00}},
        ScrambleCase{"OneByteCarries", {0x45}, {0x00, 0x01, 0x00, 0x00}},
        ScrambleCase{"TwoBytes", {0x00, 0x00}, {0xBB, 0xBB, 0x00, 0x00, 0x00}},
        ScrambleCase{"ThreeBytes", {0x10, 0x20, 0x30}, {0xCB, 0xDB, 0xEB, 0x00, 0x00, 0x00}},
        ScrambleCase{"CarryInsideWindow", {0x45, 0xFF, 0x10}, {0x00, 0xBB, 0xCC, 0x00, 0x00, 0x00}},
        ScrambleCase{"CarryOutOfWindowDropped",
                     {0x50, 0xFF, 0xFF, 0xFF, 0x07},
                     {0x0B, 0xBB, 0xBB, 0xBB, 0xC2, 0x00, 0x00, 0x00}},
        ScrambleCase{
            "AllOnesWindow", {0xFF, 0xFF, 0xFF, 0xFF}, {0xBA, 0xBB, 0xBB, 0xBB, 0x00, 0x00, 0x00}},
        ScrambleCase{"QuotedLine",
                     {'"', 'A', '"', '\r', '\n'},
                     {0xDD, 0xFC, 0xDD, 0xC8, 0xC5, 0x00, 0x00, 0x00}}),
    [](const testing::TestParamInfo<ScrambleCase>& testCase) { return testCase.param.name; });

class ShortDecryptTest : public testing::TestWithParam<Bytes> {};

TEST_P(ShortDecryptTest, FewerThanFourBytesAreLeftAlone) {
    Bytes bytes = GetParam();
    Decrypt(bytes);
    EXPECT_EQ(bytes, GetParam());
}

// Lengths 0 to 3 cover every buffer too short to decrypt.
INSTANTIATE_TEST_SUITE_P(Lengths, ShortDecryptTest,
                         testing::Values(Bytes{}, Bytes{0x00}, Bytes{0xBB, 0x01},
                                         Bytes{0xFF, 0x00, 0xBA}));

// Three zeros is the shortest Encrypt output. Decrypt leaves it alone, which still matches
// withTrailingZeros of an empty buffer.
TEST(ScrambleTest, EmptyContentGrowsByThreeZeros) {
    Bytes bytes;
    Encrypt(bytes);
    EXPECT_EQ(bytes, (Bytes{0, 0, 0}));
}

// Bytes near 0x00 and 0xFF make windows overflow and underflow, so they are drawn often.
Bytes randomBytes(std::mt19937& random, std::size_t length) {
    std::uniform_int_distribution<int> kind(0, 3);
    std::uniform_int_distribution<int> any(0, 255);
    Bytes bytes(length);
    for (std::uint8_t& byte : bytes) {
        const int k = kind(random);
        // About a quarter of the bytes are 0xFF, a quarter 0x45, and the rest uniform over 0 to
        // 255.
        byte = static_cast<std::uint8_t>(k == 0 ? 0xFF : k == 1 ? 0x45 : any(random));
    }
    return bytes;
}

TEST(ScrambleTest, RandomBuffersMatchTheStepwiseScrambleAndComeBackExactly) {
    // The fixed seed makes any failing round repeat, and the trace names its round and length.
    std::mt19937 random(20240314);
    std::uniform_int_distribution<std::size_t> length(1, 600);
    for (int round = 0; round < 400; ++round) {
        const Bytes plain = randomBytes(random, length(random));
        SCOPED_TRACE(testing::Message() << "round " << round << ", " << plain.size() << " bytes");

        Bytes bytes = plain;
        Encrypt(bytes);
        // ASSERT stops at the first mismatching buffer, so one bad round doesn't flood the log.
        ASSERT_EQ(bytes, referenceEncrypt(plain));
        Decrypt(bytes);
        ASSERT_EQ(bytes, withTrailingZeros(plain));
    }
}

// Guards against an accidentally quadratic rewrite: a whole mebibyte must go both ways at once.
TEST(ScrambleTest, OneMebibyteIsQuick) {
    std::mt19937 random(7);
    // 1 << 20 is 1 048 576 bytes.
    const Bytes plain = randomBytes(random, std::size_t{1} << 20);
    Bytes bytes = plain;

    const auto start = std::chrono::steady_clock::now();
    Encrypt(bytes);
    Decrypt(bytes);
    const auto elapsed = std::chrono::steady_clock::now() - start;

    EXPECT_EQ(bytes, withTrailingZeros(plain));
    // Both directions together must finish within 500 ms on the steady clock.
    EXPECT_LT(elapsed, std::chrono::milliseconds(500));
}

}  // namespace
}  // namespace duruvu
