/*
 * Integers are built from single bytes by shifting, so neither the host's byte order nor the
 * alignment of the pointer matters; nothing here checks bounds, so a caller must know that the two
 * or four bytes it names exist.
 */
#pragma once
// Little-endian fields of metafile records, read from and written to bytes.

#include <cstddef>
#include <cstdint>
#include <string>

namespace picture::metafile_bytes {

inline std::uint16_t U16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}
inline std::int16_t S16(const std::uint8_t* at) {
    return static_cast<std::int16_t>(U16(at));
}
inline std::uint32_t U32(const std::uint8_t* at) {
    // Each byte is widened before its shift: 0x80 shifted left by 24 would not fit a positive int.
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}
inline std::int32_t S32(const std::uint8_t* at) {
    return static_cast<std::int32_t>(U32(at));
}

inline void Put16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}
inline void Put32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}
inline void PutS32(std::string& out, std::int32_t value) {
    Put32(out, static_cast<std::uint32_t>(value));
}
// Overwrites four bytes that must already be in `out`; unlike Put32 it does not grow the string.
inline void Set32(std::string& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

} // namespace picture::metafile_bytes
