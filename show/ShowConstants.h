#pragma once
// Values the show file formats leave to us. Each must stay the same for
// reading and writing, or files made by one build stop reading in another.

#include <cstdint>

namespace show {

/// IMAGEINFOTYPE: where a show's pictures come from.
inline constexpr int kSourcePicture = 0;
inline constexpr int kSourceFolder = 1;
inline constexpr int kSourceList = 2;

/// The maker's addresses, written into the header lines of show.ini.
inline constexpr const char* kMakerWebAddress = "https://glimmora.aldmark.example";
inline constexpr const char* kMakerMailAddress = "shows@aldmark.example";

/// How an older initialisation-form settings file is recognised: its
/// IMAGEPLAYER\Internet value begins with this.
inline constexpr const char* kOldFormWebPrefix = "http";

/// Masked records: every byte XORed with this.
inline constexpr std::uint8_t kRecordMask = 0xA5;

/// OPT2 password encoding: byte = (c + i + addend) mod 256, XORed with the mask.
inline constexpr int kPasswordAddend = 7;
inline constexpr std::uint8_t kPasswordMask = 0x5A;

} // namespace show
