#pragma once
// Opens documents, web pages and mail addresses with the desktop's associated
// programs and turns what failed into the texts users of the suite know.

#include "viewer/common/shell/ShellPlatform.h"

#include <string>

namespace kit {
class Messages;
}

namespace common {

class CShellLauncher {
public:
    /// `platform` defaults to the real desktop.
    explicit CShellLauncher(kit::Messages& messages, ShellPlatform* platform = nullptr);

    /// −1 on success, else the failure code. Codes 11, 27 and 31 try the
    /// fallback program with the target; with no fallback they end silently with −1.
    int Open(const std::string& target, const std::string& fallbackProgram = {},
             bool changeDirectory = false);
    /// −1 on success or when `program` is empty, else the failure code. With
    /// `changeDirectory` the program runs in its own folder (this program's
    /// current directory stays as it is).
    int Run(const std::string& program, const std::string& target, bool changeDirectory);

    /// The text for an open failure code; empty for codes without one.
    static std::string OpenErrorText(int code);

    bool showErrors = true;
    int openResult = -1;
    std::string openError;
    int runResult = -1;
    std::string runError;

private:
    void Show(const std::string& text);

    kit::Messages& messages_;
    DesktopShell desktop_;
    ShellPlatform& platform_;
};

} // namespace common
