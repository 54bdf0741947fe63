#include "kit/core/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace kit {

bool ReadFileStart(const std::string& path, std::size_t limit, std::string& bytes) {
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // The buffer grows with what arrives, so a size the file only claims
    // (or a file that shrinks meanwhile) costs nothing.
    constexpr std::size_t kChunk = 64 * 1024;
    while (ok && bytes.size() < limit) {
        const std::size_t want = std::min(kChunk, limit - bytes.size());
        const std::size_t at = bytes.size();
        bytes.resize(at + want);
        const ssize_t got = ::read(fd, bytes.data() + at, want);
        if (got < 0 && errno == EINTR) {
            bytes.resize(at);
            continue;
        }
        if (got < 0)
            ok = false;
        bytes.resize(at + static_cast<std::size_t>(got < 0 ? 0 : got));
        if (got <= 0)
            break;
    }
    ::close(fd);
    if (!ok)
        bytes.clear();
    return ok;
}

} // namespace kit
