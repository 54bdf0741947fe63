#pragma once
// The one set-up of libexiv2 every reader in this folder shares.

#include <mutex>

namespace platform {

/// libexiv2's XMP toolkit is not safe to use from two threads at once: every
/// use holds this lock.
std::mutex& ExivMutex();
/// Mutes exiv2's messages, starts its XMP toolkit and lets it read ISO media
/// files (HEIC, AVIF, Canon CR3); runs once, whoever calls first.
void PrepareExiv();

} // namespace platform
