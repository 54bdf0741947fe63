#pragma once
// Reads picture files for a run of thumbnails: the start first (headers and
// EXIF previews live there), the rest only when the picture must be decoded.
// The buffer is kept for the next file, so hundreds of photos of one camera
// cost no fresh memory each (page faults and zero-filling of megabytes).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace picture {

class PictureFileReader {
public:
    /// Why the last Open or read gave nothing.
    enum class Failure { None, Open, TooLarge, NoMemory, Read };

    PictureFileReader() = default;
    ~PictureFileReader();
    PictureFileReader(const PictureFileReader&) = delete;
    PictureFileReader& operator=(const PictureFileReader&) = delete;

    /// The reader of the calling thread: a thumbnail worker reads photo after
    /// photo with one buffer.
    static PictureFileReader& ForThisThread();

    /// Opens a regular file of at most kMaxPictureFileBytes without blocking
    /// (a FIFO named like a picture cannot stall the worker). False otherwise.
    bool Open(const std::string& path);
    /// Closes the file; a buffer grown past a few photos' size is given back.
    void Close();

    std::uint64_t fileBytes() const { return fileBytes_; }
    Failure failure() const { return failure_; }
    /// errno of a failed Open (EISDIR for a folder, EINVAL for other non-files).
    int openError() const { return openError_; }
    /// The first `count` bytes, fewer when the file is shorter or a read fails.
    std::span<const std::uint8_t> Start(std::size_t count);
    /// The whole file, bytes already read kept; empty when it cannot be read whole.
    std::span<const std::uint8_t> Whole();
    /// True when the file's last two bytes are a JPEG end marker.
    bool EndsWithJpegEnd() const;

private:
    bool Reserve(std::size_t count);
    bool ReadUpTo(std::size_t count);

    int fd_ = -1;
    std::uint64_t fileBytes_ = 0;
    std::unique_ptr<std::uint8_t[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t have_ = 0;
    Failure failure_ = Failure::None;
    int openError_ = 0;
};

} // namespace picture
