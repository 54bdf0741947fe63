/*
 * Controls one movie by sending text commands to a media session and keeping flags for what is
 * open and playing. All commands pass through Send, which records the error and may show it. Open
 * must succeed before the "mov" alias can be used by the playing, seeking and drawing commands;
 * Close ends the alias and resets the state. The "avivideo" device has its own flag and is opened
 * and closed separately.
 */
#include "viewer/common/CMciMovie.h"

#include "kit/core/Ascii.h"
#include "kit/core/Messages.h"
#include "platform/media/MciCommandLine.h"
#include "platform/media/MciCommands.h"
#include "platform/media/MciError.h"

#include <QWidget>

#include <vector>

namespace common {

CMciMovie::CMciMovie(kit::Messages& messages, platform::MciCommands& session)
    : messages_(messages), session_(session) {}

CMciMovie::~CMciMovie() {
    // Nobody is there to read a message box while the window goes away.
    showErrors = false;
    // The movie's window is a child of the video window being destroyed: the
    // movie must go first or its player would draw into a deleted widget.
    if (movieOpen)
        Close(nullptr);
    CloseDevice();
}

// The error fields describe the latest command only: a later success clears the text and sets
// lastError back to 0.
int CMciMovie::Send(std::string_view command, std::string* answer, QObject* notify) {
    errorText.clear();
    lastError = session_.Send(command, answer, notify);
    if (lastError != 0) {
        errorText = platform::MciErrorText(lastError).substr(0, kMaxErrorText);
        if (showErrors)
            messages_.ShowOk(errorText, kit::MessageIcon::Warning);
    }
    return lastError;
}

bool CMciMovie::OpenDevice() {
    if (deviceOpen)
        CloseDevice();
    deviceOpen = Send("open avivideo") == 0;
    return deviceOpen;
}

void CMciMovie::CloseDevice() {
    if (!deviceOpen)
        return;
    Send("close avivideo");
    deviceOpen = false;
}

// Success means the file was opened. If the show or status command after it fails, the result is
// still true, and without a usable handle movieWindow stays 0.
bool CMciMovie::Open(const std::string& path, unsigned parent) {
    if (movieOpen)
        Close(nullptr);
    // Quotes inside the path are doubled, which the command parser reads as one.
    const std::string quoted =
        kit::StartsWith(path, "\"") ? path : "\"" + kit::ReplaceAll(path, "\"", "\"\"") + "\"";
    if (Send(kit::Printf("open %s alias mov style child parent %u", quoted.c_str(), parent)) != 0)
        return false;
    movieOpen = true;
    Send("window mov state show");
    std::string answer;
    if (Send("status mov window handle", &answer) == 0)
        movieWindow = static_cast<unsigned>(platform::ParseMciNumber(answer).value_or(0));
    return true;
}

// The flags are reset even if the close command fails, so a second call does nothing.
void CMciMovie::Close(QWidget* window) {
    if (!movieOpen)
        return;
    Send("close mov");
    playing = false;
    movieOpen = false;
    movieWindow = 0;
    if (window)
        window->repaint();
}

// The flag is flipped first and the new value picks the command, so direction 1 or -1 pauses a
// playing movie. Reverse play starts at the current position, forward play seeks to the start
// first.
int CMciMovie::PlayOrPause(QObject* notify, int direction) {
    playing = direction == 0 ? false : !playing;
    if (!playing)
        return Send("pause mov");
    if (direction == -1)
        return Send("play mov reverse notify", nullptr, notify);
    if (const int error = Send("seek mov to start"))
        return error;
    return Send("play mov notify", nullptr, notify);
}

void CMciMovie::Pause() {
    Send("pause mov");
    playing = false;
}

void CMciMovie::Rewind() {
    Send("seek mov to start");
}

// Unlike PlayOrPause this does not seek, so the movie goes on from where it was paused.
void CMciMovie::Resume(QObject* notify) {
    Send("play mov notify", nullptr, notify);
}

void CMciMovie::Redraw(unsigned deviceContext) {
    Send(kit::Printf("update mov hdc %u", deviceContext));
}

QRect CMciMovie::GetSourceRect() {
    if (!movieOpen)
        return {};
    std::string answer;
    if (Send("where mov source", &answer) != 0)
        return {};
    return ParseSourceRect(answer);
}

// For "0 0 320 240" this gives (0, 0, 320, 240). The first two numbers are read but dropped; a
// missing or unreadable size, or one too large for an int, counts as 0.
QRect CMciMovie::ParseSourceRect(std::string_view answer) {
    std::vector<std::string_view> numbers;
    std::size_t i = 0;
    while (i < answer.size() && numbers.size() < 4) {
        if (answer[i] == ' ') {
            ++i;
            continue;
        }
        // After the last number find gives npos, which min cuts to the end of the answer.
        const std::size_t end = std::min(answer.find(' ', i), answer.size());
        numbers.push_back(answer.substr(i, end - i));
        i = end;
    }
    auto side = [&numbers](std::size_t index) {
        if (index >= numbers.size())
            return 0;
        const auto value = platform::ParseMciNumber(numbers[index]);
        return value && *value <= 0x7FFFFFFF ? static_cast<int>(*value) : 0;
    };
    return QRect(0, 0, side(2), side(3));
}

} // namespace common
