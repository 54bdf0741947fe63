/*
 * Reads one regular file at a time into a growing buffer that outlives the file. Open checks the
 * descriptor and records the size, then Start and Whole go through ReadUpTo, which fetches only
 * the bytes not yet held. The returned spans point into that buffer, so they are valid only until
 * a later read grows it or the reader is closed, reopened or destroyed.
 */
#include "picture/core/PictureFileReader.h"

#include "picture/core/PictureGeometry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>

namespace picture {
namespace {

// Kept between files up to this size; a rare huge file does not pin its
// buffer for the rest of the session.
constexpr std::size_t kKeptBufferBytes = std::size_t{64} << 20;

} // namespace

// One reader per thread, so its members need no lock. Code on the same thread shares it, and a
// second Open ends the first file.
PictureFileReader& PictureFileReader::ForThisThread() {
    thread_local PictureFileReader reader;
    return reader;
}

PictureFileReader::~PictureFileReader() {
    Close();
}

bool PictureFileReader::Open(const std::string& path) {
    Close();
    // Set before the first test so that the early returns below already report the right reason.
    failure_ = Failure::Open;
    openError_ = 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        openError_ = errno;
        return false;
    }
    // The opened descriptor is examined, not the path, so the file tested is the one that will be
    // read even if the path is replaced meanwhile.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
        openError_ = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        return false;
    }
    if (static_cast<std::uint64_t>(st.st_size) > kMaxPictureFileBytes) {
        failure_ = Failure::TooLarge;
        ::close(fd);
        return false;
    }
    failure_ = Failure::None;
    fd_ = fd;
    fileBytes_ = static_cast<std::uint64_t>(st.st_size);
    return true;
}

void PictureFileReader::Close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    fileBytes_ = 0;
    // Forgets the old file's bytes while keeping the buffer; otherwise the next file would seem
    // partly read.
    have_ = 0;
    if (capacity_ > kKeptBufferBytes) {
        buffer_.reset();
        capacity_ = 0;
    }
}

bool PictureFileReader::Reserve(std::size_t count) {
    if (count <= capacity_)
        return true;
    // Room for a somewhat larger photo next, so a run of one camera's photos
    // settles on one buffer. Not zero-filled: every byte handed out was read
    // from the file first.
    const std::size_t room = count + count / 4;
    std::unique_ptr<std::uint8_t[]> grown(new (std::nothrow) std::uint8_t[room]);
    if (!grown) {
        failure_ = Failure::NoMemory;
        return false;
    }
    // Only the first `have_` bytes hold file data; the rest of the old buffer is uninitialised.
    std::copy_n(buffer_.get(), have_, grown.get());
    buffer_ = std::move(grown);
    capacity_ = room;
    return true;
}

bool PictureFileReader::ReadUpTo(std::size_t count) {
    // Clamped to the size seen by Open, so asking for more than the file holds is no error.
    count = static_cast<std::size_t>(std::min<std::uint64_t>(count, fileBytes_));
    if (fd_ < 0) {
        failure_ = Failure::Read;
        return false;
    }
    if (!Reserve(count))
        return false;
    while (have_ < count) {
        // Reads at an explicit offset, so a Start followed by Whole continues where the first
        // stopped, and EndsWithJpegEnd can look at the tail without disturbing it.
        const ssize_t n =
            ::pread(fd_, buffer_.get() + have_, count - have_, static_cast<off_t>(have_));
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means the file became shorter after Open, which counts as a failed read.
        if (n <= 0) {
            failure_ = Failure::Read;
            return false;
        }
        have_ += static_cast<std::size_t>(n);
    }
    return true;
}

std::span<const std::uint8_t> PictureFileReader::Start(std::size_t count) {
    // The result is ignored on purpose: after a failure the bytes that did arrive are still
    // returned, and failure() tells why they are few.
    ReadUpTo(count);
    return {buffer_.get(), std::min(have_, count)};
}

std::span<const std::uint8_t> PictureFileReader::Whole() {
    if (!ReadUpTo(static_cast<std::size_t>(fileBytes_)) || have_ != fileBytes_)
        return {};
    return {buffer_.get(), have_};
}

bool PictureFileReader::EndsWithJpegEnd() const {
    std::uint8_t tail[2] = {};
    return fd_ >= 0 && fileBytes_ >= 2 &&
           ::pread(fd_, tail, 2, static_cast<off_t>(fileBytes_ - 2)) == 2 && tail[0] == 0xFF &&
           tail[1] == 0xD9;
}

} // namespace picture
