#include "picture/core/CScrambler.h"

#include "kit/core/Ascii.h"
#include "kit/core/FolderListing.h"
#include "kit/core/Messages.h"
#include "kit/core/ShowPath.h"
#include "kit/core/StringTable.h"
#include "picture/core/PictureGeometry.h"
#include "show/AtomicFile.h"
#include "show/Crc16.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>
#include <stdexcept>

namespace picture {
namespace {

// Message numbers of the unscramble run in the authoring program's table.
constexpr int kMsgCannotWrite = 230;
constexpr int kMsgCannotOpen = 231;
constexpr int kMsgNoMemory = 232;
constexpr int kMsgBadPassword = 233;

/// A file opened for reading that is closed on every path out.
class ReadableFile {
public:
    explicit ReadableFile(const std::string& path) {
        // Non-blocking so that a FIFO named like a picture cannot stall a
        // folder run; only regular files are read.
        fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        struct stat st {};
        if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
            ::close(fd_);
            fd_ = -1;
        }
        if (fd_ >= 0)
            length_ = static_cast<std::uint64_t>(st.st_size);
    }
    ~ReadableFile() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    std::uint64_t length() const { return length_; }

    /// Reads up to `size` bytes; returns how many arrived.
    std::size_t Read(std::uint8_t* into, std::size_t size) {
        std::size_t got = 0;
        while (got < size) {
            const ssize_t n = ::read(fd_, into + got, size - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        return got;
    }

private:
    int fd_ = -1;
    std::uint64_t length_ = 0;
};

bool AllocateBuffer(std::vector<std::uint8_t>& buffer, std::uint64_t size) {
    buffer.clear();
    buffer.shrink_to_fit();
    if (size > buffer.max_size() || size > kMaxPictureFileBytes)
        return false;
    try {
        buffer.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return true;
}

std::string_view AsText(const std::uint8_t* bytes, std::size_t size) {
    return {reinterpret_cast<const char*>(bytes), size};
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

std::string BeforeLastDot(const std::string& path) {
    const auto dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(0, dot);
}

} // namespace

std::string UpperExtension(std::string_view path) {
    const auto dot = path.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return {};
    return kit::AsciiUpper(path.substr(dot + 1));
}

bool IsScrambleSource(std::string_view ext) {
    for (std::string_view start : {"BMP", "DIB", "GIF", "JPG", "JPEG"}) {
        if (kit::StartsWith(ext, start))
            return true;
    }
    return false;
}

bool IsProtectedExtension(std::string_view ext) {
    return kit::StartsWith(ext, "XGP") || kit::StartsWith(ext, "XGS");
}

CScrambler::CScrambler(std::string_view storedText) {
    for (std::size_t i = 0; i < kStoredTextLength; ++i) {
        const auto byte = i < storedText.size() ? static_cast<std::uint8_t>(storedText[i]) : 0;
        key_[i] = static_cast<std::uint8_t>(byte + i);
    }
}

std::array<std::uint8_t, CScrambler::kKeyLength>
CScrambler::EffectiveKey(std::string_view password) const {
    std::array<std::uint8_t, kKeyLength> key{};
    std::copy_n(key_.begin(), kKeyLength, key.begin());
    if (password.empty())
        return key;
    std::string padded(password.substr(0, kMaxPassword));
    padded.resize(kMaxPassword, ' ');
    for (std::size_t i = 0; i < kMaxPassword; ++i) {
        const auto c = static_cast<std::uint8_t>(padded[i]);
        key[i] ^= c;
        key[16 + i] ^= c;
    }
    return key;
}

void CScrambler::Scramble(std::uint8_t* bytes, std::size_t size, std::string_view password) const {
    const auto key = EffectiveKey(password);
    const std::size_t whole = size - size % kKeyLength;
    for (std::size_t block = 0; block < whole; block += kKeyLength) {
        for (std::size_t i = 0; i < kKeyLength; ++i)
            bytes[block + i] ^= key[i];
    }
}

bool CScrambler::ReadProtected(const std::string& path, std::string_view password) {
    password = password.substr(0, std::min(password.size(), kMaxPassword));
    status_ = kStatusNotProtected;
    if (!IsProtectedExtension(UpperExtension(path)))
        return false;

    status_ = kStatusCannotOpen;
    ReadableFile file(path);
    if (!file.isOpen() || file.length() == 0)
        return false;

    dataLength_ = 0;
    if (!AllocateBuffer(data_, file.length())) {
        status_ = kStatusDamaged;
        return false;
    }
    status_ = kStatusDamaged;

    std::array<std::uint8_t, ProtectedPictureHeader::kSize> head{};
    const std::size_t headGot = file.Read(head.data(), head.size());
    header_ = ProtectedPictureHeader::Parse(head.data(), headGot);
    const std::uint64_t expected = file.length() > ProtectedPictureHeader::kSize
                                       ? file.length() - ProtectedPictureHeader::kSize
                                       : 0;
    const std::size_t got = file.Read(data_.data(), static_cast<std::size_t>(expected));
    const bool complete = headGot == ProtectedPictureHeader::kSize && got == expected;

    if (header_.NeedsPassword()) {
        if (password.empty() || show::CRC16::Of(password) != header_.passwordCheck) {
            status_ = kStatusBadPassword;
            return false;
        }
    }
    if (!complete || header_.format != 1)
        return false;

    dataLength_ = got;
    data_.resize(dataLength_);
    Scramble(data_.data(), dataLength_, header_.NeedsPassword() ? password : std::string_view{});
    return true;
}

bool CScrambler::ScrambleFile(const std::string& path, std::string_view password) {
    // A longer password would give a check value the reader, which only takes
    // 16 characters, could never match: the copy would be lost.
    password = password.substr(0, std::min(password.size(), kMaxPassword));
    auto fail = [this](ScrambleFailure why) {
        scrambleFailure_ = why;
        return false;
    };
    const std::string ext = UpperExtension(path);
    if (ext.empty() || !IsScrambleSource(ext))
        return fail(ScrambleFailure::NotAPicture);

    const bool withPassword = !password.empty();
    ProtectedPictureHeader header;
    const char* magic = withPassword ? "XGP" : "XGS";
    std::copy_n(magic, 3, header.magic.begin());
    std::copy_n(ext.begin(), std::min<std::size_t>(ext.size(), 4), header.sourceExtension.begin());
    header.format = 1;
    header.flags = withPassword ? ProtectedPictureHeader::kFlagPassword : 0;
    header.passwordCheck = withPassword ? show::CRC16::Of(password) : 0;
    header_ = header;

    ReadableFile file(path);
    if (!file.isOpen() || file.length() == 0 || !AllocateBuffer(data_, file.length()))
        return fail(ScrambleFailure::CannotRead);
    const std::size_t got = file.Read(data_.data(), data_.size());
    if (got >= 2 && data_[0] == 'X' && data_[1] == 'G')
        return fail(ScrambleFailure::AlreadyProtected);
    if (got < data_.size())
        return fail(ScrambleFailure::CannotRead);

    Scramble(data_.data(), data_.size(), password);

    const std::string stem = BeforeLastDot(path);
    const std::string suffix = std::string(".") + magic;
    std::string output = stem + suffix;
    // Beyond photo9 the names run into characters a file name cannot hold
    // elsewhere; rather than overwrite an earlier copy we give up. Names are
    // taken as the system the shows come from sees them: photo.xgp is taken
    // for photo.XGP too.
    for (char digit = '1'; kit::PathExists(kit::ResolveOnDisk(output)); ++digit) {
        if (digit > '9')
            return fail(ScrambleFailure::NoFreeName);
        output = stem + digit + suffix;
    }

    const auto head = header.Serialize();
    if (!show::WriteFileAtomically(
            output, {AsText(head.data(), head.size()), AsText(data_.data(), data_.size())}))
        return fail(ScrambleFailure::CannotWrite);
    scrambleFailure_ = ScrambleFailure::None;
    lastOutput_ = output;
    return true;
}

bool CScrambler::UnscrambleFile(const std::string& path, std::string_view password) {
    if (!ReadProtected(path, password))
        return false;
    if (dataLength_ == 0) {
        status_ = kStatusDamaged;
        return false;
    }
    const std::string output = BeforeLastDot(path) + "." + header_.SourceExtension();
    // A crafted header could name the protected file itself as the output.
    if (output == path || SameFile(output, path)) {
        status_ = kStatusCannotWrite;
        return false;
    }
    if (!show::WriteFileAtomically(output, AsText(data_.data(), dataLength_))) {
        status_ = kStatusCannotWrite;
        return false;
    }
    status_ = kStatusWritten;
    lastOutput_ = output;
    return true;
}

std::vector<std::string> CScrambler::FolderCandidates(const std::string& folder,
                                                      bool (*accepts)(std::string_view)) {
    std::vector<std::string> paths;
    if (folder.empty())
        return paths;
    for (const auto& entry : kit::ListFolder(folder)) {
        if (!entry.isFolder && !entry.name.empty() && accepts(UpperExtension(entry.name)))
            paths.push_back(kit::JoinPath(folder, entry.name));
    }
    return paths;
}

bool CScrambler::ReportProgress(std::size_t done, std::size_t total) const {
    return !progress_ || progress_(done, total);
}

void CScrambler::ScrambleFolder(const std::string& folder, std::string_view password) {
    fileCount_ = 0;
    const auto paths = FolderCandidates(folder, IsScrambleSource);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (!ReportProgress(i, paths.size()))
            return;
        if (ScrambleFile(paths[i], password))
            ++fileCount_;
    }
    ReportProgress(paths.size(), paths.size());
}

void CScrambler::UnscrambleFolder(const std::string& folder, std::string_view password,
                                  kit::Messages* messages) {
    fileCount_ = 0;
    const auto paths = FolderCandidates(folder, IsProtectedExtension);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (!ReportProgress(i, paths.size()))
            return;
        if (!UnscrambleFile(paths[i], password)) {
            const std::string text = StatusMessage(status_, paths[i]);
            if (messages && !text.empty())
                messages->ShowOk(text, kit::MessageIcon::Error);
            return;
        }
        ++fileCount_;
    }
    ReportProgress(paths.size(), paths.size());
}

std::string CScrambler::StatusMessage(int status, const std::string& path) {
    int id = 0;
    switch (status) {
    case kStatusCannotWrite:
        id = kMsgCannotWrite;
        break;
    case kStatusCannotOpen:
        id = kMsgCannotOpen;
        break;
    case kStatusDamaged:
        id = kMsgNoMemory;
        break;
    case kStatusBadPassword:
        id = kMsgBadPassword;
        break;
    default:
        return {};
    }
    const std::string text = kit::StringTable(kit::Program::Montarra).Text(id);
    return kit::ReplaceAll(text, "%s", path);
}

} // namespace picture
