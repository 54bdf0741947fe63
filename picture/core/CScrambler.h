#pragma once
// Protected pictures: copies of JPEG, GIF and BMP/DIB files behind a 64-byte
// header whose bytes are combined with a key (and optionally a password) so
// that ordinary viewers cannot show them. One scrambler serves one protected
// load or one folder run.

#include "picture/core/ProtectedPictureHeader.h"
#include "picture/core/SealedPicture.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kit {
class Messages;
}

namespace picture {

/// The built-in text the key is made from. Every program of the suite must use
/// the same text, or they cannot read each other's files.
inline constexpr std::string_view kDefaultScrambleText =
    "Aldmark-Glimm protected picture key, keep it safe";

/// What the last read or unscramble reached; a failure at a stage tells its cause.
enum ScrambleStatus : int {
    kStatusWritten = 0,      ///< the unscrambled copy was written
    kStatusCannotWrite = 1,  ///< the output of an unscramble could not be created
    kStatusNotProtected = 3, ///< the extension is not a protected one
    kStatusCannotOpen = 4,   ///< the file cannot be opened or is empty
    /// no memory, too short, no data, unknown format or a sealed file that
    /// fails its check (also left by a good read)
    kStatusDamaged = 5,
    kStatusBadPassword = 6, ///< a password is required and was missing or wrong
    /// the plain picture is already there with the same bytes: nothing written
    kStatusAlreadyThere = 7,
    /// a format 2 file cut short or failing its check (changed, damaged or
    /// made with another scramble key), or a file of no format we know
    kStatusDamagedFile = 8,
};

/// How ScrambleFile protects a picture. Players on Windows read only format 1.
enum class ProtectedFormat : std::uint16_t {
    Scrambled = 1, ///< combined with the key and password; readable by every player
    Sealed = 2,    ///< encrypted and authenticated; readable only by this suite
};

/// Why the last ScrambleFile wrote nothing.
enum class ScrambleFailure {
    None,
    NotAPicture,      ///< the extension is not BMP, DIB, GIF or JPEG
    CannotRead,       ///< missing, empty, unreadable or no memory
    AlreadyProtected, ///< the bytes start with "XG"
    NoFreeName,       ///< the copy and its numbered names 1 to 9 all exist
    CannotWrite,
};

class CScrambler {
public:
    static constexpr std::size_t kStoredTextLength = 49;
    static constexpr std::size_t kKeyLength = 44;
    /// The characters of a password format 1 uses (the Windows format);
    /// format 2 uses the whole password.
    static constexpr std::size_t kMaxPassword = 16;

    /// Builds the key from `storedText` (49 characters; shorter texts are padded
    /// with zero bytes, longer ones cut).
    explicit CScrambler(std::string_view storedText = kDefaultScrambleText);

    /// Reads a protected file of either format and leaves its plain bytes in
    /// data(). Empty password = none.
    bool ReadProtected(const std::string& path, std::string_view password);
    /// Writes a protected copy of a BMP, DIB, GIF or JPEG file next to it.
    /// Format 1 takes the first 16 characters of the password, as its reader
    /// does; format 2 the whole password.
    bool ScrambleFile(const std::string& path, std::string_view password,
                      ProtectedFormat format = ProtectedFormat::Scrambled);
    /// Writes the plain copy of a protected file next to it, never over a file:
    /// a name taken (ignoring letter case) gets a number, as scrambling does;
    /// a file there with the same bytes is the picture itself and nothing is
    /// written (status kStatusAlreadyThere). status() tells why it failed.
    bool UnscrambleFile(const std::string& path, std::string_view password);
    /// Scrambles every BMP, DIB, GIF and JPEG file of one folder that has no
    /// protected copy yet; fileCount() = files written, skippedCount() = files
    /// passed over because their copy is there.
    void ScrambleFolder(const std::string& folder, std::string_view password,
                        ProtectedFormat format = ProtectedFormat::Scrambled);
    /// Unscrambles every protected file of one folder, stopping at the first
    /// failure after telling the user through `messages` (none: silent).
    /// skippedCount() = copies whose plain picture was already there.
    void UnscrambleFolder(const std::string& folder, std::string_view password,
                          kit::Messages* messages);

    /// Called before each file of a folder run with the files done and the
    /// files in all, and once at the end; returning false stops the run there
    /// (files already written stay valid).
    using FolderProgress = std::function<bool(std::size_t done, std::size_t total)>;
    void SetFolderProgress(FolderProgress progress) { progress_ = std::move(progress); }
    /// Called with the plain picture's path after each protected copy is
    /// written: the picture's traces elsewhere (the desktop's thumbnails)
    /// are the caller's to remove.
    using Protected = std::function<void(const std::string& plainPath)>;
    void SetProtectedHook(Protected hook) { protected_ = std::move(hook); }

    int status() const { return status_; }
    int fileCount() const { return fileCount_; }
    int skippedCount() const { return skippedCount_; }
    ScrambleFailure scrambleFailure() const { return scrambleFailure_; }
    const ProtectedPictureHeader& header() const { return header_; }
    /// Plain bytes of the file last read (after the header).
    const std::uint8_t* data() const { return data_.data(); }
    std::size_t dataLength() const { return dataLength_; }
    /// Path written by the last successful ScrambleFile or UnscrambleFile.
    const std::string& lastOutputPath() const { return lastOutput_; }

    /// What the last folder run passed over, for the count message; empty when nothing.
    std::string SkippedText(bool unscrambling) const;

    /// The user-facing text for a failed unscramble of `path`; empty for statuses without one.
    static std::string StatusMessage(int status, const std::string& path);

    /// Combines `bytes` with the effective key in complete 44-byte blocks; the
    /// incomplete last block stays as it is. Applying it twice restores the bytes.
    void Scramble(std::uint8_t* bytes, std::size_t size, std::string_view password) const;

private:
    std::array<std::uint8_t, kKeyLength> EffectiveKey(std::string_view password) const;
    std::span<const std::uint8_t> BaseKey() const { return {key_.data(), kKeyLength}; }
    /// The format-2 part of ReadProtected, after the file has been read.
    bool ReadSealed(const std::array<std::uint8_t, ProtectedPictureHeader::kSize>& head,
                    bool complete, std::size_t got, std::string_view password);
    static std::vector<std::string> FolderCandidates(const std::string& folder,
                                                     bool (*accepts)(std::string_view));
    bool ReportProgress(std::size_t done, std::size_t total) const;

    std::array<std::uint8_t, kStoredTextLength> key_{};
    ProtectedPictureHeader header_;
    std::vector<std::uint8_t> data_;
    std::size_t dataLength_ = 0;
    int status_ = kStatusWritten;
    int fileCount_ = 0;
    int skippedCount_ = 0;
    ScrambleFailure scrambleFailure_ = ScrambleFailure::None;
    std::string lastOutput_;
    FolderProgress progress_;
    Protected protected_;
    /// One salt for every sealed copy this scrambler writes with a password,
    /// so a player derives the key of a whole folder once.
    std::optional<SealSalt> sealSalt_;
};

/// The upper-case text after the last "." of a path; empty when there is no
/// dot or it is the first character.
std::string UpperExtension(std::string_view path);

/// True for the extensions a protected copy can be made from (BMP, DIB, GIF, JPG, JPEG, by prefix).
bool IsScrambleSource(std::string_view upperExtension);

/// True for the extensions of protected pictures (XGP, XGS, by prefix).
bool IsProtectedExtension(std::string_view upperExtension);

} // namespace picture
