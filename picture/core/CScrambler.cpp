#include "picture/core/CScrambler.h"

#include "kit/core/Ascii.h"
#include "kit/core/FileBytes.h"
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
constexpr int kMsgSealedDamaged = 236;

/// A file opened for reading that is closed on every path out.
class ReadableFile {
public:
    explicit ReadableFile(const std::string& path) {
        // Non-blocking so that a FIFO named like a picture cannot stall a
        // folder run; only regular files are read.
        fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        struct stat st {};
        // The open descriptor is examined, not the path, so the file checked is the very one that
        // is read.
        if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
            ::close(fd_);
            // Back to -1, or the destructor would close the descriptor a second time.
            fd_ = -1;
        }
        if (fd_ >= 0)
            length_ = static_cast<std::uint64_t>(st.st_size);
    }
    ~ReadableFile() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would close the same descriptor twice.
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    std::uint64_t length() const { return length_; }

    /// Reads up to `size` bytes; returns how many arrived.
    std::size_t Read(std::uint8_t* into, std::size_t size) {
        std::size_t got = 0;
        // One read may bring fewer bytes than asked for, and a signal may interrupt it. The loop
        // goes on until the buffer is full, the file ends or an error comes; callers compare the
        // count to tell a short read.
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
    // The old picture's memory is given up before the new is taken, so that two large pictures
    // need not fit at once.
    buffer.clear();
    buffer.shrink_to_fit();
    // The size comes from the length of a file, so it is held against the limit before anything is
    // allocated.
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

// A view, not a copy: the bytes must outlive its use.
std::string_view AsText(const std::uint8_t* bytes, std::size_t size) {
    return {reinterpret_cast<const char*>(bytes), size};
}

// Device and inode together identify a file, so links and other spellings of one path are
// recognised. If either path does not exist the answer is false, which is the usual case for a new
// output name.
bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// Only the last dot counts: "photo.old.jpg" gives "photo.old".
std::string BeforeLastDot(const std::string& path) {
    const auto dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(0, dot);
}

/// `name` in `folder`; a path without a folder stays relative.
std::string InFolder(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : kit::JoinPath(folder, name);
}

/// The files of `folder` named `name` in any letter case (a folder made on
/// Windows and copied here can hold photo.jpg and PHOTO.JPG side by side).
std::vector<std::string> NamedIgnoringCase(const std::string& folder, const std::string& name) {
    std::vector<std::string> found;
    for (const auto& entry : kit::ListFolder(folder.empty() ? "." : folder))
        if (kit::EqualsIgnoreCase(entry.name, name))
            found.push_back(InFolder(folder, entry.name));
    return found;
}

/// True when the file at `path` holds exactly `bytes`.
bool HoldsBytes(const std::string& path, const std::uint8_t* bytes, std::size_t size) {
    std::string there;
    // Asking for one byte more than needed exposes a longer file that merely begins with the same
    // bytes.
    return kit::ReadFileStart(path, size + 1, there) && there.size() == size &&
           std::equal(there.begin(), there.end(), reinterpret_cast<const char*>(bytes));
}

/// A stored extension becomes part of a file name: letters and digits only.
bool IsPlainExtension(const std::string& ext) {
    return !ext.empty() && std::all_of(ext.begin(), ext.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
}

/// The picture extension a protected file's header names, upper case; empty
/// when the file is not one.
std::string StoredSourceExtension(const std::string& path) {
    std::string head;
    if (!kit::ReadFileStart(path, ProtectedPictureHeader::kSize, head))
        return {};
    const auto header = ProtectedPictureHeader::Parse(
        reinterpret_cast<const std::uint8_t*>(head.data()), head.size());
    return kit::AsciiUpper(header.SourceExtension());
}

/// "PHOTO" for "photo.XGP" and for "photo3.xgs", the names ScrambleFile gives
/// the copies of photo.jpg.
bool IsCopyNameOf(const std::string& copyStem, const std::string& pictureStem) {
    // pictureStem must already be upper case. For "PHOTO", the stem "photo3" matches with one more
    // character, a digit from 1 to 9; "photo10" is two longer and does not. "photo1" may also be
    // the copy of a picture really called photo1, so the name alone does not settle whose copy it
    // is.
    const std::string upper = kit::AsciiUpper(copyStem);
    if (upper == pictureStem)
        return true;
    return upper.size() == pictureStem.size() + 1 && kit::StartsWith(upper, pictureStem) &&
           upper.back() >= '1' && upper.back() <= '9';
}

} // namespace

std::string UpperExtension(std::string_view path) {
    const auto dot = path.rfind('.');
    // A name that is only a dot and letters, such as ".jpg", counts as having no extension.
    if (dot == std::string_view::npos || dot == 0)
        return {};
    return kit::AsciiUpper(path.substr(dot + 1));
}

// The start of the extension decides, so longer ones such as "JPEGX" pass too. Callers hand in
// upper case, as UpperExtension returns it.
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

// Each key byte is the text byte plus its position, modulo 256, with zero standing in after the
// end of the text. "AB" gives 65, 67, 2, 3 and so on. Text beyond kStoredTextLength has no effect.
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
    // An empty password must leave the key alone: padded with blanks it would still change the
    // key, and copies made without a password would not read back.
    if (password.empty())
        return key;
    // "abc" is filled up with blanks to the full length, so blanks at the end of a password do not
    // change the key.
    std::string padded(password.substr(0, kMaxPassword));
    padded.resize(kMaxPassword, ' ');
    for (std::size_t i = 0; i < kMaxPassword; ++i) {
        const auto c = static_cast<std::uint8_t>(padded[i]);
        // The password goes in twice, at the start of the key and again from byte 16.
        key[i] ^= c;
        key[16 + i] ^= c;
    }
    return key;
}

// XOR undoes itself, so the same call scrambles and restores, in place.
void CScrambler::Scramble(std::uint8_t* bytes, std::size_t size, std::string_view password) const {
    const auto key = EffectiveKey(password);
    // Only whole blocks are changed; a tail shorter than the key stays as it is. This is part of
    // the file format, and copies already written depend on it.
    const std::size_t whole = size - size % kKeyLength;
    for (std::size_t block = 0; block < whole; block += kKeyLength) {
        for (std::size_t i = 0; i < kKeyLength; ++i)
            bytes[block + i] ^= key[i];
    }
}

bool CScrambler::ReadProtected(const std::string& path, std::string_view password) {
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

    if (header_.format == kFormatSealed)
        return ReadSealed(head, complete, got, password);

    // The Windows format counts 16 characters of a password.
    password = password.substr(0, std::min(password.size(), kMaxPassword));
    if (header_.NeedsPassword()) {
        if (password.empty() || show::CRC16::Of(password) != header_.passwordCheck) {
            status_ = kStatusBadPassword;
            return false;
        }
    }
    // A cut-short format 1 file keeps the status its players give it; a whole
    // header naming no format we know is a damaged file.
    if (headGot == ProtectedPictureHeader::kSize && header_.format != 1)
        status_ = kStatusDamagedFile;
    if (!complete || header_.format != 1)
        return false;

    dataLength_ = got;
    data_.resize(dataLength_);
    Scramble(data_.data(), dataLength_, header_.NeedsPassword() ? password : std::string_view{});
    return true;
}

bool CScrambler::ReadSealed(const std::array<std::uint8_t, ProtectedPictureHeader::kSize>& head,
                            bool complete, std::size_t got, std::string_view password) {
    if (header_.NeedsPassword() && password.empty()) {
        status_ = kStatusBadPassword;
        return false;
    }
    status_ = kStatusDamagedFile;
    if (!complete || got < kSealTagSize)
        return false;
    const UnsealResult result = UnsealPicture(head, {data_.data(), got}, BaseKey(), password);
    if (result != UnsealResult::Ok) {
        data_.clear();
        if (result == UnsealResult::WrongPassword)
            status_ = kStatusBadPassword;
        return false;
    }
    dataLength_ = got - kSealTagSize;
    data_.resize(dataLength_);
    return true;
}

bool CScrambler::ScrambleFile(const std::string& path, std::string_view password,
                              ProtectedFormat format) {
    // Format 1 readers take 16 characters of a password: a longer one would
    // give a check value they could never match, and the copy would be lost.
    if (format == ProtectedFormat::Scrambled)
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
    const bool sealed = format == ProtectedFormat::Sealed;
    header.format = static_cast<std::uint16_t>(format);
    header.flags = withPassword ? ProtectedPictureHeader::kFlagPassword : 0;
    if (withPassword && sealed)
        header.flags |= ProtectedPictureHeader::kFlagWholePassword;
    // A sealed copy keeps nothing about its password in the header.
    header.passwordCheck = withPassword && !sealed ? show::CRC16::Of(password) : 0;
    header_ = header;

    ReadableFile file(path);
    if (!file.isOpen() || file.length() == 0 || !AllocateBuffer(data_, file.length()))
        return fail(ScrambleFailure::CannotRead);
    const std::size_t got = file.Read(data_.data(), data_.size());
    if (got >= 2 && data_[0] == 'X' && data_[1] == 'G')
        return fail(ScrambleFailure::AlreadyProtected);
    if (got < data_.size())
        return fail(ScrambleFailure::CannotRead);

    std::vector<std::uint8_t> sealedFile;
    if (sealed) {
        if (withPassword && !sealSalt_)
            sealSalt_ = NewSealSalt();
        sealedFile =
            SealPicture(header, data_, BaseKey(), password, sealSalt_.value_or(SealSalt{}));
        if (sealedFile.empty())
            return fail(ScrambleFailure::CannotWrite);
    } else {
        Scramble(data_.data(), data_.size(), password);
    }

    const std::string stem = BeforeLastDot(path);
    const std::string suffix = std::string(".") + magic;
    std::string output = stem + suffix;
    // Beyond photo9 the names run into characters a file name cannot hold
    // elsewhere; rather than overwrite an earlier copy we give up. Names are
    // taken as the system the shows come from sees them: photo.xgp is taken
    // for photo.XGP too. A dangling link takes its name as well: the writer
    // refuses it anyway, and the next number is free.
    for (char digit = '1'; kit::NameTaken(kit::ResolveOnDisk(output)); ++digit) {
        if (digit > '9')
            return fail(ScrambleFailure::NoFreeName);
        output = stem + digit + suffix;
    }

    bool written = false;
    if (sealed) {
        written = show::WriteFileAtomically(output, AsText(sealedFile.data(), sealedFile.size()));
    } else {
        const auto head = header.Serialize();
        written = show::WriteFileAtomically(
            output, {AsText(head.data(), head.size()), AsText(data_.data(), data_.size())});
    }
    if (!written)
        return fail(ScrambleFailure::CannotWrite);
    scrambleFailure_ = ScrambleFailure::None;
    lastOutput_ = output;
    if (protected_)
        protected_(path);
    return true;
}

// Returns true both when a copy was written and when the same picture was already there; status_
// tells the two apart and lastOutput_ names the file.
bool CScrambler::UnscrambleFile(const std::string& path, std::string_view password) {
    if (!ReadProtected(path, password))
        return false;
    if (dataLength_ == 0) {
        status_ = kStatusDamaged;
        return false;
    }
    const std::string ext = header_.SourceExtension();
    if (!IsPlainExtension(ext)) {
        status_ = kStatusDamaged;
        return false;
    }
    // A crafted header could make the plain copy look like another protected file.
    if (IsProtectedExtension(kit::AsciiUpper(ext))) {
        status_ = kStatusCannotWrite;
        return false;
    }
    // Names are tested as scrambling tests them, ignoring letter case: beside
    // photo.jpg the copy must not become photo.JPG (the folder would then play
    // the picture twice), and an IMG_1.JPG there is never overwritten. The
    // picture a numbered copy (photo1.XGP) was made from may carry the name
    // without the number.
    const std::string folder = kit::FolderOf(path);
    const std::string stem = BeforeLastDot(kit::FileNameOf(path));
    // A file counts only if its name and its whole contents match. One with the same name but
    // other contents is left for the search below to step round.
    const auto alreadyThere = [&](const std::string& name) {
        for (const std::string& there : NamedIgnoringCase(folder, name)) {
            if (HoldsBytes(there, data_.data(), dataLength_)) {
                status_ = kStatusAlreadyThere;
                lastOutput_ = there;
                return true;
            }
        }
        return false;
    };
    const char last = stem.empty() ? '\0' : stem.back();
    // For photo1.XGP this looks for the picture as photo.jpg. The length test keeps a stem of a
    // single digit from becoming an empty name.
    if (stem.size() > 1 && last >= '1' && last <= '9' &&
        alreadyThere(stem.substr(0, stem.size() - 1) + "." + ext))
        return true;
    std::string output;
    // '0' stands for no number, so the names tried are photo.jpg, then photo1.jpg up to
    // photo9.jpg. The first one free in any letter case is taken.
    for (char digit = '0'; output.empty(); ++digit) {
        if (digit > '9') {
            status_ = kStatusCannotWrite;
            return false;
        }
        const std::string name = stem + (digit == '0' ? "" : std::string(1, digit)) + "." + ext;
        if (alreadyThere(name))
            return true;
        if (NamedIgnoringCase(folder, name).empty())
            output = InFolder(folder, name);
    }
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

// The whole list is gathered before a run starts writing, so files made during the run do not join
// it. Subfolders are not entered.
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

// Without a callback the run goes on; a callback stops it by returning false.
bool CScrambler::ReportProgress(std::size_t done, std::size_t total) const {
    return !progress_ || progress_(done, total);
}

// A picture that cannot be scrambled is passed over and counted in neither total, and the run goes
// on.
void CScrambler::ScrambleFolder(const std::string& folder, std::string_view password,
                                ProtectedFormat format) {
    fileCount_ = 0;
    skippedCount_ = 0;
    const auto paths = FolderCandidates(folder, IsScrambleSource);
    // The copies a run before this one made: each stands for one picture, so
    // a.jpg and a.gif are told apart by the extension their header keeps.
    const auto copies = FolderCandidates(folder, IsProtectedExtension);
    // Each copy may answer for one picture only. Otherwise a single photo1.XGS could make both
    // photo.jpg and photo1.jpg count as done.
    std::vector<bool> claimed(copies.size(), false);
    const auto hasCopy = [&](const std::string& picture) {
        const std::string stem = kit::AsciiUpper(BeforeLastDot(kit::FileNameOf(picture)));
        const std::string ext = UpperExtension(picture).substr(0, 4);
        for (std::size_t c = 0; c < copies.size(); ++c) {
            // The header is read last, so files are opened only for copies whose names fit.
            if (claimed[c] || !IsCopyNameOf(BeforeLastDot(kit::FileNameOf(copies[c])), stem) ||
                StoredSourceExtension(copies[c]) != ext)
                continue;
            claimed[c] = true;
            return true;
        }
        return false;
    };
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (!ReportProgress(i, paths.size()))
            return;
        if (hasCopy(paths[i]))
            ++skippedCount_;
        else if (ScrambleFile(paths[i], password, format))
            ++fileCount_;
    }
    // The closing call brings the progress to its full count; its answer no longer matters.
    ReportProgress(paths.size(), paths.size());
}

// Unlike scrambling, this run ends at the first file that fails, with a message if messages is
// given. The counts keep what was done until then.
void CScrambler::UnscrambleFolder(const std::string& folder, std::string_view password,
                                  kit::Messages* messages) {
    fileCount_ = 0;
    skippedCount_ = 0;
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
        if (status_ == kStatusAlreadyThere)
            ++skippedCount_;
        else
            ++fileCount_;
    }
    ReportProgress(paths.size(), paths.size());
}

// Speaks of the last folder run, so unscrambling has to say which kind that was.
std::string CScrambler::SkippedText(bool unscrambling) const {
    if (skippedCount_ == 0)
        return {};
    return kit::Printf(unscrambling ? "%d skipped: the picture is already there."
                                    : "%d skipped: they already have a protected copy.",
                       skippedCount_);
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
    case kStatusDamagedFile:
        id = kMsgSealedDamaged;
        break;
    default:
        return {};
    }
    const std::string text = kit::StringTable(kit::Program::Montarra).Text(id);
    return kit::ReplaceAll(text, "%s", path);
}

} // namespace picture
