#pragma once
// Format 2 of protected pictures: the picture bytes encrypted with
// XChaCha20-Poly1305 under the 64-byte header as associated data, so a
// change to any byte of the file is detected. With a password the key comes
// from Argon2id; without one from the scramble key, which gives no secrecy
// beyond format 1 but still detects tampering.
//
// The header's reserved bytes hold, from offset 16: the nonce (24 bytes), the
// password salt (16 bytes, zero without a password) and an 8-byte check of
// the derived key, so a wrong password is told apart from a damaged file. The
// check is made from the derived key, never from the password itself: each
// guess still costs one Argon2id run, as testing the encrypted data would.

#include "picture/core/ProtectedPictureHeader.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace picture {

inline constexpr std::uint16_t kFormatSealed = 2;

/// The bytes a sealed picture adds after its data (the authentication tag).
inline constexpr std::size_t kSealTagSize = 16;
inline constexpr std::size_t kSealNonceOffset = 16;
inline constexpr std::size_t kSealNonceSize = 24;
inline constexpr std::size_t kSealSaltOffset = 40;
inline constexpr std::size_t kSealSaltSize = 16;
inline constexpr std::size_t kSealCheckOffset = 56;
inline constexpr std::size_t kSealCheckSize = 8;

using SealSalt = std::array<std::uint8_t, kSealSaltSize>;

/// A fresh random salt for a writer; one salt may serve a whole folder run,
/// so that a show needs one password derivation, not one per picture.
SealSalt NewSealSalt();

enum class UnsealResult {
    Ok,
    Damaged,       ///< too short, changed, or made with another scramble key
    WrongPassword, ///< the key check fails for a file that needs a password
};

/// Encrypts `plain` for a header whose magic, extension, flags and format
/// (kFormatSealed) are set. Fills the header's reserved bytes and returns the
/// 64 header bytes followed by the encrypted data and its tag. `baseKey` is
/// the scrambler's key; `password` (all of it) is used when not empty.
std::vector<std::uint8_t> SealPicture(const ProtectedPictureHeader& header,
                                      std::span<const std::uint8_t> plain,
                                      std::span<const std::uint8_t> baseKey,
                                      std::string_view password, const SealSalt& salt);

/// Checks and decrypts `sealed` (the bytes after the header) in place; on
/// success the first `sealed.size() - kSealTagSize` bytes are the plain
/// picture. On failure `sealed` is wiped, so nothing of it can be shown.
/// `rawHeader` is the header exactly as read from the file. A password
/// longer than 16 bytes is tried whole, then, for a file without
/// kFlagWholePassword, cut to 16 bytes: the first writers of the format cut
/// it so.
UnsealResult UnsealPicture(std::span<const std::uint8_t, ProtectedPictureHeader::kSize> rawHeader,
                           std::span<std::uint8_t> sealed, std::span<const std::uint8_t> baseKey,
                           std::string_view password);

} // namespace picture
