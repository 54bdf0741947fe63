#pragma once
// The MD5 of some bytes as lower-case hex: the key by which the desktop's
// shared thumbnail cache names its entries (not for anything secret).

#include <string>
#include <string_view>

namespace kit {

/// The 32 lower-case hex digits of the MD5 of `bytes`.
std::string Md5Hex(std::string_view bytes);

} // namespace kit
