#include "kit/QtText.h"
#include "kit/core/ShowPath.h"
#include "viewer/common/shell/ShellPlatform.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <cctype>

namespace common {
namespace {

// A missing target is "path not found" when already its folder is missing.
int MissingCode(const std::string& path) {
    // An empty folder part counts as an existing folder, so the code is then "file not found".
    const std::string folder = kit::FolderOf(path);
    return folder.empty() || kit::IsDirectory(folder) ? shellcode::kFileNotFound
                                                      : shellcode::kPathNotFound;
}

} // namespace

bool DesktopShell::IsAddress(const std::string& target) {
    const auto colon = target.find(':');
    // In "C:/a.txt" the colon is at index 1, so it is a path; in "mailto:x" it is at 6 and the
    // scheme check goes on.
    if (colon == std::string::npos || colon < 2 ||
        !std::isalpha(static_cast<unsigned char>(target[0])))
        return false;
    for (std::size_t i = 1; i < colon; ++i) {
        // The cast matters: isalnum is undefined for negative values, which non-ASCII bytes become
        // where char is signed.
        const auto c = static_cast<unsigned char>(target[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return true;
}

int DesktopShell::OpenTarget(const std::string& target) {
    if (IsAddress(target)) {
        const QUrl url(QString::fromStdString(target));
        if (!url.isValid())
            return shellcode::kFileNotFound;
        return QDesktopServices::openUrl(url) ? shellcode::kOpened : shellcode::kNoAssociation;
    }
    const std::string path = kit::AbsoluteFromCurrent(target);
    if (!kit::PathExists(path))
        return MissingCode(path);
    const QFileInfo info(kit::FromNativePath(path));
    if (!info.isReadable())
        return shellcode::kAccessDenied;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()))
               ? shellcode::kOpened
               : shellcode::kNoAssociation;
}

int DesktopShell::StartProgram(const std::string& program, const std::string& argument,
                               const std::string& workingFolder) {
    QString executable = kit::FromNativePath(program);
    if (program.find('/') == std::string::npos) {
        executable = QStandardPaths::findExecutable(executable);
        if (executable.isEmpty())
            return shellcode::kFileNotFound;
    } else {
        const std::string path = kit::AbsoluteFromCurrent(program);
        if (!kit::PathExists(path))
            return MissingCode(path);
        executable = kit::FromNativePath(path);
    }
    const QFileInfo info(executable);
    if (!info.isFile() || !info.isExecutable())
        return shellcode::kBadFormat;
    return QProcess::startDetached(executable, {kit::FromNativePath(argument)},
                                   kit::FromNativePath(workingFolder))
               ? shellcode::kStarted
               : shellcode::kBadFormat;
}

} // namespace common
