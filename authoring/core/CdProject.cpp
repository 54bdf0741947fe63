#include "authoring/core/CdProject.h"

#include "kit/core/ProgramFolder.h"
#include "kit/core/ShowPath.h"
#include "show/AtomicFile.h"

#include <fstream>
#include <iterator>
#include <optional>

namespace authoring {
namespace {

constexpr const char* kNativePlayerName = "Glimmora";
constexpr const char* kWindowsPlayerName = "Glimmora.exe";

std::optional<std::string> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return bytes;
}

bool CopyFile(const std::string& from, const std::string& to, bool executable) {
    if (from.empty())
        return false;
    const auto bytes = ReadBytes(from);
    return bytes && show::WriteFileAtomically(to, *bytes, nullptr, executable);
}

// A word the shell takes literally, whatever characters the name holds.
std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

std::string ShowFileOnMedium(const std::string& projectFolder, const std::string& settingsFile) {
    const std::string prefix = kit::JoinPath(projectFolder, "");
    if (settingsFile.size() > prefix.size() && settingsFile.compare(0, prefix.size(), prefix) == 0)
        return settingsFile.substr(prefix.size());
    return settingsFile;
}

} // namespace

PlayerSources FindPlayers(const std::string& programFolder) {
    PlayerSources players;
    if (programFolder.empty())
        return players;
    const std::string native = kit::JoinPath(programFolder, kNativePlayerName);
    if (kit::IsRegularFile(native))
        players.nativePlayer = native;
    for (const std::string& folder : kit::DataFoldersFor(programFolder)) {
        const std::string windows = kit::JoinPath(folder, kWindowsPlayerName);
        if (kit::IsRegularFile(windows)) {
            players.windowsPlayer = windows;
            break;
        }
    }
    return players;
}

std::string AutorunInfText() {
    return "[AUTORUN]\r\nopen=Glimmora.exe\r\nicon=Glimmora.exe,0\r\n";
}

std::string AutorunShText(const std::string& showFile) {
    const std::string show = ShellQuoted(showFile);
    return "#!/bin/sh\n"
           "# Plays the picture show on this medium. Desktops that follow the\n"
           "# freedesktop autostart convention offer to run this file when the\n"
           "# medium is mounted.\n"
           "cd \"$(dirname \"$0\")\" || exit 1\n"
           "if [ -x ./Glimmora ]; then\n"
           "    exec ./Glimmora " +
           show +
           "\n"
           "fi\n"
           "exec Glimmora " +
           show + "\n";
}

CdProjectFiles WriteCdProject(const std::string& projectFolder, const std::string& settingsFile,
                              bool autorun, const PlayerSources& players) {
    CdProjectFiles files;
    if (autorun) {
        files.autorunInf = show::WriteFileAtomically(kit::JoinPath(projectFolder, "Autorun.inf"),
                                                     AutorunInfText());
        files.autorunSh = show::WriteFileAtomically(
            kit::JoinPath(projectFolder, "autorun.sh"),
            AutorunShText(ShowFileOnMedium(projectFolder, settingsFile)), nullptr, true);
    }
    files.nativePlayer =
        CopyFile(players.nativePlayer, kit::JoinPath(projectFolder, kNativePlayerName), true);
    files.windowsPlayer =
        CopyFile(players.windowsPlayer, kit::JoinPath(projectFolder, kWindowsPlayerName), false);
    return files;
}

} // namespace authoring
