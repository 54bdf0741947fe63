#pragma once
// What the launcher needs from the desktop, behind an interface so that the
// launcher's handling of every outcome can be tested without a desktop.

#include <string>

namespace common {

/// Outcome codes in the numbering callers and texts expect: above 32 is
/// success for opening; 32 or more is success for starting a program.
namespace shellcode {
inline constexpr int kOutOfResources = 0;
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kAccessDenied = 5;
inline constexpr int kBadFormat = 11;
inline constexpr int kNoAssociation = 31;
inline constexpr int kOpened = 42;
inline constexpr int kStarted = 33;
} // namespace shellcode

class ShellPlatform {
public:
    virtual ~ShellPlatform();
    /// Opens a file, folder, web or mail address with its associated program.
    virtual int OpenTarget(const std::string& target) = 0;
    /// Starts `program` with `argument` as its one argument, never through a
    /// shell, so no file name can become a command. It runs in
    /// `workingFolder`, or where this program runs when that is empty.
    virtual int StartProgram(const std::string& program, const std::string& argument,
                             const std::string& workingFolder) = 0;
};

/// The real desktop: QDesktopServices for opening, QProcess for starting.
class DesktopShell final : public ShellPlatform {
public:
    int OpenTarget(const std::string& target) override;
    int StartProgram(const std::string& program, const std::string& argument,
                     const std::string& workingFolder) override;

    /// True for "scheme:..." texts (http:, mailto: ...); single letters are drive names.
    static bool IsAddress(const std::string& target);
};

} // namespace common
