// glimm-metafile wmf|emf WIDTH HEIGHT: reads one metafile on standard input
// and writes it converted to SVG on standard output. Started by the picture loader for each
// metafile; the limits below are in force before the first byte of the picture is looked at.

#include "picture/metafile/MetafileRender.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Enough for any metafile a show holds, and for drawing it at screen size.
constexpr rlim_t kMaxInputBytes = 64 << 20;
constexpr rlim_t kMaxMemoryBytes = rlim_t{1} << 30;
constexpr rlim_t kMaxCpuSeconds = 10;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

void Limit(int resource, rlim_t value) {
    const rlimit limit{value, value};
    ::setrlimit(resource, &limit);
}

bool ReadAll(std::string& bytes) {
    char block[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, block, sizeof block);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        if (bytes.size() + static_cast<std::size_t>(n) > kMaxInputBytes)
            return false;
        bytes.append(block, static_cast<std::size_t>(n));
    }
}

bool WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Limit(RLIMIT_CPU, kMaxCpuSeconds);
    Limit(RLIMIT_CORE, 0);
    Limit(RLIMIT_FSIZE, 0); // draws into memory only; no file is ever written
    // The address sanitizer reserves far more address space than it uses.
    if (!kSanitized)
        Limit(RLIMIT_AS, kMaxMemoryBytes);
    if (argc != 4)
        return 2;
    const std::string_view kind = argv[1];
    const int width = std::atoi(argv[2]);
    const int height = std::atoi(argv[3]);
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
        return 2;
    std::string input;
    if (!ReadAll(input))
        return 1;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(input.data());
    std::string output;
    if (kind == "wmf")
        output = picture::ConvertWmfToSvg(bytes, input.size(), width, height);
    else if (kind == "emf")
        output = picture::ConvertEmfToSvg(bytes, input.size(), width, height);
    else
        return 2;
    return !output.empty() && WriteAll(output) ? 0 : 1;
}
