#pragma once
// Drives one movie through media command strings under the name "mov", and
// the "avivideo" device that goes with it. Errors are shown to the user while
// showErrors is on; every operation goes on with the state it has.

#include <QRect>

#include <string>
#include <string_view>

class QObject;
class QWidget;

namespace kit {
class Messages;
}
namespace platform {
class MciCommands;
}

namespace common {

class CMciMovie {
public:
    /// Longest error text kept, as the system's error buffer allows.
    static constexpr std::size_t kMaxErrorText = 259;

    explicit CMciMovie(kit::Messages& messages, platform::MciCommands& session);
    ~CMciMovie();
    CMciMovie(const CMciMovie&) = delete;
    CMciMovie& operator=(const CMciMovie&) = delete;

    /// Sends one command; on failure keeps and (if showErrors) shows its text.
    int Send(std::string_view command, std::string* answer = nullptr, QObject* notify = nullptr);

    bool OpenDevice();
    void CloseDevice();
    /// Opens the file as "mov", a child of the window with handle `parent`.
    bool Open(const std::string& path, unsigned parent);
    /// Closes "mov" and repaints `window` (may be null).
    void Close(QWidget* window);
    /// Toggles between playing from the start and pausing; direction -1 plays
    /// backwards, 0 always pauses.
    int PlayOrPause(QObject* notify, int direction);
    void Pause();
    void Rewind();
    void Resume(QObject* notify);
    void Redraw(unsigned deviceContext);
    /// (0, 0, width, height) of the movie; empty when none is open.
    QRect GetSourceRect();
    /// The rectangle of a "where ... source" answer: x y width height.
    static QRect ParseSourceRect(std::string_view answer);

    bool showErrors = true;
    int lastError = 0;
    std::string errorText;
    unsigned movieWindow = 0;
    bool playing = false;
    bool movieOpen = false;
    bool deviceOpen = false;

private:
    kit::Messages& messages_;
    platform::MciCommands& session_;
};

} // namespace common
