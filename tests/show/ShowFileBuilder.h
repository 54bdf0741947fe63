#pragma once
// Builds settings files byte by byte the way the Windows programs wrote them,
// independently of the reader under test.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace showtest {

inline std::string Prefixed(const std::string& text) {
    std::string out;
    const auto n = text.size();
    if (n < 255) {
        out.push_back(static_cast<char>(n));
    } else if (n < 0xFFFE) {
        out.push_back(static_cast<char>(0xFF));
        out.push_back(static_cast<char>(n & 0xFF));
        out.push_back(static_cast<char>((n >> 8) & 0xFF));
    } else {
        out += "\xFF\xFF\xFF";
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
    }
    return out + text;
}

inline std::string Header(const std::string& version) {
    return "=======\r\nFileversion=" + version +
           "\r\nInternet=http://example.invalid\r\nEMail=a@example.invalid\r\n=======\r\n";
}

/// Header plus the given "KEY=VALUE" records, each with its length prefix.
inline std::string ShowFile(const std::string& version, const std::vector<std::string>& records) {
    std::string out = Header(version);
    for (const auto& record : records)
        out += Prefixed(record);
    return out;
}

} // namespace showtest
