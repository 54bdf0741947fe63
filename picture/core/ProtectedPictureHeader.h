#pragma once
// The 64-byte record in front of the scrambled bytes of a protected picture.
// Integers are little-endian; bytes 14 to 63 are written as zero and ignored
// when read.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace picture {

struct ProtectedPictureHeader {
    static constexpr std::size_t kSize = 64;
    static constexpr std::uint16_t kFlagPassword = 0x0001;
    /// Format 2: the key comes from the whole password. Files without it were
    /// sealed with the password's first 16 characters.
    static constexpr std::uint16_t kFlagWholePassword = 0x0002;

    std::array<char, 3> magic{};           ///< "XGP" with password, "XGS" without
    std::array<char, 4> sourceExtension{}; ///< upper case, zero padded, no terminator at 4
    std::uint16_t format = 0;
    std::uint16_t flags = 0;
    std::uint16_t passwordCheck = 0;

    bool NeedsPassword() const { return (flags & kFlagPassword) != 0; }
    /// The stored extension up to its first zero byte (at most four characters).
    std::string SourceExtension() const;

    /// The 64 bytes as they are written to the file.
    std::array<std::uint8_t, kSize> Serialize() const;
    /// Reads the fields from `size` bytes; missing bytes count as zero.
    static ProtectedPictureHeader Parse(const std::uint8_t* bytes, std::size_t size);
};

} // namespace picture
