#include "show/Crc16.h"

#include <array>

namespace show {
namespace {

// Feeding a byte lowest bit first into this register is the same as feeding
// its bit-reversed value highest bit first, so a table over reversed bytes
// gives the classic byte-at-a-time form.
constexpr std::uint8_t Reverse(std::uint8_t b) {
    std::uint8_t r = 0;
    for (int i = 0; i < 8; ++i)
        if (b & (1u << i))
            r = static_cast<std::uint8_t>(r | (0x80u >> i));
    return r;
}

constexpr std::array<std::uint16_t, 256> MakeTable() {
    std::array<std::uint16_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        std::uint16_t reg = static_cast<std::uint16_t>(byte << 8);
        for (int bit = 0; bit < 8; ++bit)
            reg = static_cast<std::uint16_t>((reg & 0x8000) ? (reg << 1) ^ 0x1021 : reg << 1);
        table[static_cast<size_t>(byte)] = reg;
    }
    return table;
}

constexpr std::array<std::uint16_t, 256> kTable = MakeTable();

} // namespace

void CRC16::Add(std::uint8_t byte) {
    const std::uint8_t reversed = Reverse(byte);
    reg_ = static_cast<std::uint16_t>((reg_ << 8) ^ kTable[((reg_ >> 8) ^ reversed) & 0xFF]);
}

void CRC16::Add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < size; ++i)
        Add(bytes[i]);
}

std::uint16_t CRC16::Of(std::string_view bytes) {
    CRC16 crc;
    crc.Add(bytes);
    return crc.Value();
}

} // namespace show
