/*
 * Handles what must happen before Qt's application object exists: keeping the arguments, answering
 * --help and --version, and checking that a display can be reached. Answer runs the text replies
 * first, then RequireDisplay, which may set QT_QPA_PLATFORM and then has DisplayAvailable try the
 * candidate platforms. An empty optional means main() goes on; a number is its exit code.
 */
#include "kit/ProgramStart.h"

#include "kit/core/DisplaySession.h"

#include <QDir>
#include <QLibraryInfo>
#include <QStringList>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string_view>

namespace kit {

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

void PrintLine(std::ostream& out, const std::string& text) {
    out << text;
    if (text.empty() || text.back() != '\n')
        out << '\n';
    out.flush();
}

// Opens and closes a real X connection, since a set DISPLAY does not prove that a server answers.
// `reason` is written only on failure.
bool XDisplayAnswers(std::string* reason) {
    const std::string display = Environment("DISPLAY");
    if (display.empty()) {
        *reason = "DISPLAY is not set";
        return false;
    }
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool ok = connection && xcb_connection_has_error(connection) == 0;
    if (connection)
        xcb_disconnect(connection);
    if (!ok)
        *reason = "cannot open display \"" + display + "\"";
    return ok;
}

bool WaylandPluginInstalled() {
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                         QStringLiteral("/platforms"));
    return !platforms.entryList({QStringLiteral("libqwayland*")}, QDir::Files).isEmpty();
}

bool WaylandDisplayAnswers(std::string* reason) {
    // Without WAYLAND_DISPLAY the Wayland client library connects to wayland-0.
    std::string socketPath = Environment("WAYLAND_DISPLAY");
    if (socketPath.empty())
        socketPath = "wayland-0";
    // A relative name is a socket inside XDG_RUNTIME_DIR; an absolute path is used as it stands.
    if (socketPath.front() != '/')
        socketPath = Environment("XDG_RUNTIME_DIR") + "/" + socketPath;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    bool ok = false;
    // The path must be shorter than sun_path so that its closing zero fits too. A path that is too
    // long or an absent Qt plugin gives the same message as a refused connection.
    if (socketPath.size() < sizeof(address.sun_path) && WaylandPluginInstalled()) {
        std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ok = fd >= 0 &&
             ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
        if (fd >= 0)
            ::close(fd);
    }
    if (!ok)
        *reason = "cannot open the Wayland display \"" + socketPath + "\"";
    return ok;
}

// One name of QT_QPA_PLATFORM's failover list: options after ':' do not matter here.
bool PlatformCanStart(std::string_view name, std::string* reason) {
    // Without a colon, find gives npos and substr keeps the whole name.
    name = name.substr(0, name.find(':'));
    if (name == "xcb")
        return XDisplayAnswers(reason);
    if (name.substr(0, 7) == "wayland")
        return WaylandDisplayAnswers(reason);
    // offscreen, minimal, vnc, eglfs, linuxfb: nothing to connect to beforehand.
    return true;
}

} // namespace

ProgramStart::ProgramStart(int argc, char** argv)
    : programName_(argc > 0 && argv[0] ? argv[0] : "") {
    for (int i = 1; i < argc; ++i)
        arguments_.emplace_back(argv[i]);
    // The first entry points into programName_'s own buffer, so the name must not change
    // afterwards, and a copied object would point into the old one.
    qtArgv_ = {programName_.data(), nullptr};
}

std::optional<int> ProgramStart::AnswerHelpOrVersion(const ProgramTexts& texts,
                                                     std::ostream& out) const {
    for (const std::string& argument : arguments_) {
        if (argument == "--help") {
            PrintLine(out, texts.help);
            return 0;
        }
        if (argument == "--version") {
            PrintLine(out, texts.version);
            return 0;
        }
    }
    return std::nullopt;
}

std::optional<int> ProgramStart::RequireDisplay(const std::string& programName, std::ostream& err) {
    const PlatformChoice choice = ChoosePlatform(DisplayEnvironment::FromProcess());
    // This must come before the check, because DisplayAvailable reads the environment again and Qt
    // later reads the same variable.
    if (!choice.platformToSet.empty())
        ::setenv("QT_QPA_PLATFORM", choice.platformToSet.c_str(), 1);
    std::string reason;
    if (DisplayAvailable(&reason))
        return std::nullopt;
    PrintLine(err, programName + ": cannot start without a display (" + reason + ")");
    return 1;
}

std::optional<int> ProgramStart::Answer(const ProgramTexts& texts) const {
    if (auto code = AnswerHelpOrVersion(texts, std::cout))
        return code;
    return RequireDisplay(texts.name, std::cerr);
}

// Tries the candidates in order and stops at the first that can start. When all fail, `reason`
// holds the last one's message; after a success it may still hold that of an earlier failure.
bool DisplayAvailable(std::string* reason) {
    std::string ignored;
    if (!reason)
        reason = &ignored;
    const PlatformChoice choice = ChoosePlatform(DisplayEnvironment::FromProcess());
    for (const std::string& platform : choice.tries) {
        if (PlatformCanStart(platform, reason))
            return true;
    }
    if (choice.tries.empty())
        *reason = "QT_QPA_PLATFORM names no platform";
    return false;
}

} // namespace kit
