#pragma once
// Media command strings as the video window sends them, one call per command
// ("open ... alias mov", "play mov notify", "status mov mode"). MciSession
// carries them out; MediaModule hands out the process's one.

#include <string>
#include <string_view>

class QObject;

namespace platform {

class MciCommands {
public:
    virtual ~MciCommands() = default;

    /// Carries out one command; returns 0 or an MciError code. `answer` receives
    /// the text of a status or where command; `notify` receives the
    /// notification of a command with "notify" (an MciNotifyEvent).
    virtual int Send(std::string_view command, std::string* answer, QObject* notify) = 0;
};

} // namespace platform
