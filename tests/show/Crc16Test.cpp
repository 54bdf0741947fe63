/*
 * Pins the CRC-16 routine from three sides: two fixed results, byte-by-byte feeding through Add
 * against the one-call Of, and a slow bit-level reference. The reference is compared for each
 * single byte value and for all 256 in one string.
 */
#include "show/Crc16.h"

#include <gtest/gtest.h>

namespace {

TEST(Crc16, KnownValues) {
    EXPECT_EQ(show::CRC16::Of("123456789"), 0x89F6);
    EXPECT_EQ(show::CRC16::Of(""), 0xFFFF);
}

TEST(Crc16, ByteWiseEqualsWhole) {
    show::CRC16 crc;
    for (char c : std::string("holiday\\beach.jpg"))
        crc.Add(static_cast<std::uint8_t>(c));
    EXPECT_EQ(crc.Value(), show::CRC16::Of("holiday\\beach.jpg"));
}

// Computed bit by bit the way the format describes it, to pin down the
// table-driven routine over every byte value.
std::uint16_t BitWise(std::string_view bytes) {
    std::uint16_t reg = 0xFFFF;
    for (unsigned char b : bytes)
        for (int i = 0; i < 8; ++i) {
            // Input bits enter lowest first while the register shifts towards its top bit, so the
            // bit about to leave at position 15 meets bit i of the byte.
            const int d = ((b >> i) & 1) ^ ((reg >> 15) & 1);
            reg = static_cast<std::uint16_t>(reg << 1);
            if (d)
                reg ^= 0x1021;
        }
    return reg;
}

TEST(Crc16, MatchesBitWiseDefinitionForAllBytes) {
    std::string all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<char>(i));
    EXPECT_EQ(show::CRC16::Of(all), BitWise(all));
    for (int i = 0; i < 256; ++i) {
        const std::string one(1, static_cast<char>(i));
        ASSERT_EQ(show::CRC16::Of(one), BitWise(one)) << i;
    }
}

} // namespace
