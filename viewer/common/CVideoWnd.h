#pragma once
// A child window that plays one video over the picture area and tells its
// parent when the video has played to its end (a posted VideoMessageEvent
// carrying the end message).

#include "viewer/common/CMciMovie.h"

#include <QBrush>
#include <QColor>
#include <QFrame>
#include <QRect>

#include <string>

namespace kit {
class Messages;
}

namespace common {

class CVideoWnd : public QFrame {
    Q_OBJECT

public:
    /// Extra window styles for Create.
    enum Style : unsigned { kStyleNone = 0, kStyleBorder = 1 };
    static constexpr int kChildId = 1100;
    static constexpr int kCmdPlay = 1025;
    static constexpr int kCmdNone = 1026;
    static constexpr int kCmdCloseAll = 1027;
    static constexpr QRgb kDefaultBackground = 0xFFFFFFEF; // RGB(255, 255, 239)

    /// Plays on the process's movie session (MediaModule::Movies()).
    explicit CVideoWnd(kit::Messages& messages);
    CVideoWnd(kit::Messages& messages, platform::MciCommands& session);
    ~CVideoWnd() override;

    /// Makes this a visible child of `parent` at `rect` (parent coordinates).
    bool Create(QWidget* parent, const QRect& rect, unsigned extraStyle, QColor background,
                int endMessage);
    /// Reads the header and opens the movie at its own size (cut to the window).
    bool OpenMovie(const std::string& path, bool closeWhenDone);
    void Play();
    void Pause();
    void Resume();
    void Rewind();
    void CloseMovie();
    void CloseAll();
    /// The window's commands; true when the id is one of them.
    bool OnCommand(int id);

    bool ready() const { return ready_; }
    bool playing() const { return playing_; }
    bool paused() const { return paused_; }
    bool sizeKnown() const { return sizeKnown_; }
    bool deviceReady() const { return deviceReady_; }
    bool closeWhenDone() const { return closeWhenDone_; }
    const std::string& path() const { return path_; }
    QColor backgroundColour() const { return background_; }
    int endMessage() const { return endMessage_; }
    QRect windowRect() const { return windowRect_; }
    QRect sourceRect() const { return sourceRect_; }
    CMciMovie& movie() { return movie_; }
    /// The widget the movie draws into while one is open (a QVideoWidget).
    QWidget* movieWidget() const;
    /// This window's number in media commands.
    unsigned handle();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void OnPlaybackNotify(int flag);

    CMciMovie movie_;
    QWidget* parent_ = nullptr;
    bool closeWhenDone_ = false;
    std::string path_;
    QBrush backgroundBrush_;
    QColor background_ = QColor::fromRgb(kDefaultBackground);
    bool playing_ = false;
    bool paused_ = false;
    QRect windowRect_;
    QRect sourceRect_;
    int endMessage_ = 0;
    bool sizeKnown_ = false;
    bool deviceReady_ = false;
    bool ready_ = false;
};

} // namespace common
