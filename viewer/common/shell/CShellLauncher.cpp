/*
 * Passes targets and programs to a ShellPlatform and turns its numeric codes into a result, a
 * stored error text and, if wanted, a message. Open tries the associated program first and calls
 * Run with the fallback program for some failures. Both reset their own result and error fields on
 * entry, so these describe the latest call.
 */
#include "viewer/common/shell/CShellLauncher.h"

#include "kit/core/Messages.h"
#include "kit/core/ShowPath.h"

#include <map>

namespace common {
namespace {

const std::map<int, const char*> kOpenErrors = {
    {0, "The operating system is out of memory or resources."},
    {2, "  The specified file was not found."},
    {3, "  The specified path was not found. "},
    {5, "  The operating system denied access to the specified file.  "},
    {8, "  There was not enough memory to complete the operation. "},
    {11, "  The .exe file is invalid (non-Win32\xC2\xAE .exe or error in .exe image). "},
    {26, "  A sharing violation occurred. "},
    {27, "  The file name association is incomplete or invalid. "},
    {28, "  The DDE transaction could not be completed because the request timed out. "},
    {29, "  The DDE transaction failed."},
    {30, "  The DDE transaction could not be completed because other DDE transactions were being "
         "processed. "},
    {31, "  There is no application associated with the given file name extension. "},
    {32, "  The specified dynamic-link library was not found.  "},
};

} // namespace

ShellPlatform::~ShellPlatform() = default;

// Without a `platform` the reference binds to this object's own `desktop_`. `messages` and a given
// `platform` are not owned and must outlive the launcher.
CShellLauncher::CShellLauncher(kit::Messages& messages, ShellPlatform* platform)
    : messages_(messages), platform_(platform ? *platform : desktop_) {}

std::string CShellLauncher::OpenErrorText(int code) {
    const auto it = kOpenErrors.find(code);
    return it == kOpenErrors.end() ? std::string() : std::string(it->second);
}

// With `showErrors` off nothing pops up, but callers still find the text in `openError` or
// `runError`.
void CShellLauncher::Show(const std::string& text) {
    if (showErrors)
        messages_.ShowOk(text, kit::MessageIcon::None);
}

int CShellLauncher::Open(const std::string& target, const std::string& fallbackProgram,
                         bool changeDirectory) {
    openError.clear();
    openResult = -1;
    // The associated program is the desktop's to start; `changeDirectory`
    // asked for the target's folder, which a desktop open does not use.
    static_cast<void>(changeDirectory);
    const int code = platform_.OpenTarget(target);
    int result = -1;
    // Codes above 32 mean success and leave the result at -1. Code 0 is returned with its text in
    // `openError`, but no message is shown.
    if (code <= 32) {
        openError = OpenErrorText(code);
        if (code == 0) {
            result = code;
        } else if (code == 11 || code == 27 || code == 31) {
            // Run gives -1 both when the fallback started and when there is none, so either way
            // Open ends quietly, with `openError` still set. If the fallback fails, Run's message
            // comes first, then this one, and the original code is returned.
            if (Run(fallbackProgram, target, true) == -1) {
                result = -1;
            } else {
                Show(openError);
                result = code;
            }
        } else {
            Show(openError);
            result = code;
        }
    }
    openResult = result;
    return result;
}

int CShellLauncher::Run(const std::string& program, const std::string& target,
                        bool changeDirectory) {
    runError.clear();
    runResult = -1;
    if (program.empty())
        return runResult;
    // The program runs in its own folder; this one's current directory stays.
    const int code =
        platform_.StartProgram(program, target, changeDirectory ? kit::FolderOf(program) : "");
    // Code 32 counts as started here, whereas Open treats it as a failure.
    if (code < 32) {
        const std::string commandLine = kit::Printf("%s %s", program.c_str(), target.c_str());
        runError =
            kit::Printf("WinExec failed\nFile = %s\nerror code = %d", commandLine.c_str(), code);
        Show(runError);
        runResult = code;
    }
    return runResult;
}

} // namespace common
