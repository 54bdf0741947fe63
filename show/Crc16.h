#pragma once
// The 16-bit checksum of show.ini, image list check lines and protected
// picture passwords: generator 0x1021, register from 0xFFFF, input bits taken
// lowest first into a left-shifting register, no final inversion.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace show {

class CRC16 {
public:
    void Reset() { reg_ = 0xFFFF; }
    void Add(std::uint8_t byte);
    void Add(const void* data, std::size_t size);
    void Add(std::string_view bytes) { Add(bytes.data(), bytes.size()); }
    std::uint16_t Value() const { return reg_; }

    /// One computation over `bytes` from a fresh register.
    static std::uint16_t Of(std::string_view bytes);

private:
    std::uint16_t reg_ = 0xFFFF;
};

} // namespace show
