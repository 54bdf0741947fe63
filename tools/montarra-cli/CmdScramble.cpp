// montarra-cli scramble|unscramble [--password-stdin] [--format 1|2] PATH:
// protected copies of one picture or of every picture in a folder, as the
// authoring program's Scrambler menu makes them.

#include "CliCommand.h"
#include "CliPassword.h"

#include "authoring/core/ThumbnailCacheRules.h"
#include "kit/Md5.h"
#include "kit/core/Messages.h"
#include "kit/core/ShowPath.h"
#include "kit/core/StringTable.h"
#include "picture/ScrambleKey.h"
#include "picture/core/CScrambler.h"

#include <cstdio>
#include <cstdlib>

namespace {

using picture::CScrambler;

// Ids in the Montarra string table. CountText uses these texts as printf formats with one int, the
// number of files.
constexpr int kMsgFilesScrambled = 223;
constexpr int kMsgFilesDescrambled = 224;

/// The folder run's message box, written to stderr.
class StderrMessages final : public kit::Messages {
public:
    // Remembers that a message came, so that RunUnscramble can turn it into exit 1.
    void ShowOk(const std::string& text, kit::MessageIcon, const std::string&) override {
        cli::PrintError(text);
        shown = true;
    }
    bool AskYesNo(const std::string&, kit::MessageIcon, const std::string&) override {
        // A question is answered No without being printed.
        return false;
    }
    bool shown = false;
};

std::string Reason(picture::ScrambleFailure failure) {
    using picture::ScrambleFailure;
    // There is no default case, so a compiler with switch warnings on can point out a new failure
    // that has no text here. None and unknown values get the general word at the end.
    switch (failure) {
    case ScrambleFailure::NotAPicture:
        return "not a BMP, DIB, GIF or JPEG file";
    case ScrambleFailure::CannotRead:
        return "cannot read the file, or it is empty";
    case ScrambleFailure::AlreadyProtected:
        return "the file is already protected";
    case ScrambleFailure::NoFreeName:
        return "the protected copy and its numbered names 1 to 9 all exist";
    case ScrambleFailure::CannotWrite:
        return "cannot write the protected copy";
    case ScrambleFailure::None:
        break;
    }
    return "failed";
}

std::string CountText(int id, int count) {
    return kit::Printf(kit::StringTable(kit::Program::Montarra).Text(id).c_str(), count);
}

/// Removes "--format N" (or "--format=N") from `args`. False for a value
/// other than 1 or 2, or a missing one.
bool TakeFormatOption(std::vector<std::string>& args, picture::ProtectedFormat& format) {
    // The other arguments are gathered here and replace `args` only at the end, so a refused value
    // leaves `args` unchanged. When the option is given more than once, the last one counts.
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string value;
        if (args[i] == "--format") {
            if (i + 1 == args.size())
                return false;
            // Steps over the value, so it does not end up among the remaining arguments as a path.
            value = args[++i];
        } else if (args[i].rfind("--format=", 0) == 0) {
            // "--format=" has 9 characters, so "--format=2" leaves "2". Nothing after the "="
            // leaves an empty value, which is refused below.
            value = args[i].substr(9);
        } else {
            rest.push_back(args[i]);
            continue;
        }
        if (value == "1")
            format = picture::ProtectedFormat::Scrambled;
        else if (value == "2")
            format = picture::ProtectedFormat::Sealed;
        else
            return false;
    }
    args = std::move(rest);
    return true;
}

// Protects one picture or a folder of them. Arguments, path and password are all checked before
// the scrambler is made, so a mistake in them leaves the files untouched.
int RunScramble(std::vector<std::string> args) {
    const bool fromStdin = cli::TakePasswordStdinFlag(args);
    auto format = picture::ProtectedFormat::Scrambled;
    // TakeFormatOption has to stand first: it removes the option and its value, and only then does
    // the count of one argument hold for the path alone.
    if (!TakeFormatOption(args, format) || args.size() != 1 || args[0].empty())
        return cli::UsageError("scramble");
    const std::string path = args[0];
    if (!kit::PathExists(path)) {
        cli::PrintError("cannot open " + path);
        return cli::kExitFailed;
    }
    std::string password = cli::ReadPassword(fromStdin, "Password (empty for none): ");
    // A typed password is asked for twice, since a slip would go unseen without echo. One from
    // standard input and an empty one are not repeated.
    if (!fromStdin && !password.empty()) {
        const auto again = cli::AskOnTerminal("Please enter password again: ");
        if (again && *again != password) {
            cli::PrintError("Passwords are not identical !");
            return cli::kExitFailed;
        }
    }
    // Format 1 would cut a longer password; format 2 takes it whole.
    if (format == picture::ProtectedFormat::Scrambled &&
        password.size() > CScrambler::kMaxPassword) {
        cli::PrintError("the password is longer than 16 characters (format 2 takes longer ones)");
        return cli::kExitFailed;
    }

    CScrambler scrambler(picture::ScrambleKeyText());
    // The plain picture's thumbnails in the desktop's cache would show it
    // past the protection, and the cache's rules ask them removed.
    scrambler.SetProtectedHook(
        [root = authoring::ThumbnailCacheRoot(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"))](
            const std::string& plain) {
            // The thumbnail is found by a hash of the picture's URI, so the path must be absolute
            // first; a relative one would give another hash and miss it.
            authoring::ForgetThumbnails(
                root, kit::Md5Hex(authoring::FileUri(kit::AbsoluteFromCurrent(plain))));
        });
    // A folder run prints the number of files and the skipped ones, and ends with exit 0 even if
    // some were skipped. A single file that fails gives exit 1.
    if (kit::IsDirectory(path)) {
        scrambler.ScrambleFolder(path, password, format);
        std::printf("%s\n", CountText(kMsgFilesScrambled, scrambler.fileCount()).c_str());
        if (const std::string skipped = scrambler.SkippedText(false); !skipped.empty())
            std::printf("%s\n", skipped.c_str());
        return cli::kExitOk;
    }
    if (!scrambler.ScrambleFile(path, password, format)) {
        cli::PrintError(path + ": " + Reason(scrambler.scrambleFailure()));
        return cli::kExitFailed;
    }
    // The copy may have a numbered name when the plain one is taken, so its real path is printed
    // for the caller to use.
    std::printf("%s\n", scrambler.lastOutputPath().c_str());
    return cli::kExitOk;
}

// The way back, for one file or a folder. The password is asked for once only, as it has to match
// one chosen earlier.
int RunUnscramble(std::vector<std::string> args) {
    const bool fromStdin = cli::TakePasswordStdinFlag(args);
    if (args.size() != 1 || args[0].empty())
        return cli::UsageError("unscramble");
    const std::string path = args[0];
    if (!kit::PathExists(path)) {
        // The same wording as for a file that fails to open later, taken from the static function
        // because no scrambler exists yet.
        cli::PrintError(CScrambler::StatusMessage(picture::kStatusCannotOpen, path));
        return cli::kExitFailed;
    }
    const std::string password = cli::ReadPassword(fromStdin, "Password (empty for none): ");

    CScrambler scrambler(picture::ScrambleKeyText());
    if (kit::IsDirectory(path)) {
        StderrMessages messages;
        scrambler.UnscrambleFolder(path, password, &messages);
        std::printf("%s\n", CountText(kMsgFilesDescrambled, scrambler.fileCount()).c_str());
        if (const std::string skipped = scrambler.SkippedText(true); !skipped.empty())
            std::printf("%s\n", skipped.c_str());
        // The count and the skipped files are printed first in either case. A message during the
        // run, not the number of files, decides between exit 1 and 0.
        return messages.shown ? cli::kExitFailed : cli::kExitOk;
    }
    if (!scrambler.UnscrambleFile(path, password)) {
        std::string text = CScrambler::StatusMessage(scrambler.status(), path);
        // Some states have no status text; this keeps the error line from being empty.
        if (text.empty())
            text = path + ": not a protected picture (XGP or XGS)";
        cli::PrintError(text);
        return cli::kExitFailed;
    }
    std::printf("%s\n", scrambler.lastOutputPath().c_str());
    return cli::kExitOk;
}

// NamedOptions reads "--format" up to the space, which also lets "--format=2" through to
// TakeFormatOption.
const cli::CliCommandRegistration
    kScramble({"scramble", "[--password-stdin] [--format 1|2] FILE|FOLDER",
               [](const std::vector<std::string>& args) { return RunScramble(args); }});
// --format is not named here, so "unscramble --format 2 FILE" is refused with exit 2 before
// RunUnscramble is called.
const cli::CliCommandRegistration
    kUnscramble({"unscramble", "[--password-stdin] FILE|FOLDER",
                 [](const std::vector<std::string>& args) { return RunUnscramble(args); }});

} // namespace
