#pragma once
// One open movie: a media player drawing into a video widget that is a child
// of the window named at open. Commands act at once; the notification of a
// "play ... notify" arrives later as an MciNotifyEvent.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QTimer>

#include <functional>

class QDeadlineTimer;
class QEventLoop;
class QMediaPlayer;
class QVideoWidget;
class QUrl;
class QVideoFrame;
class QVideoSink;
class QWidget;

namespace platform {

class MciMovieDevice final : public QObject {
    Q_OBJECT

public:
    MciMovieDevice(QString alias, QWidget* parent);
    ~MciMovieDevice() override;

    /// Loads the file and shows its first frame; waits for the media system
    /// (events keep flowing, user input does not) at most `timeoutMs`.
    int Load(const QString& path, int timeoutMs);
    /// Ends a Load in progress; the device is then only fit for deletion.
    void Abandon();
    /// The window the movie plays in; null once that window is gone.
    QWidget* host() const;
    /// Closes the file but keeps the player and its video window, hidden and
    /// apart, for the next movie in the same window (see MciSession).
    void Park();
    /// Makes a parked device ready to Load the next file under `alias`.
    void Reuse(QString alias);
    bool loading() const { return loading_; }
    bool abandoned() const { return abandoned_; }

    QVideoWidget* window() const;
    QSize sourceSize() const { return sourceSize_; }
    void SetShown(bool shown);

    void Play(QObject* notify);
    void Pause();
    void SeekToStart();
    void SeekToEnd();
    /// "playing", "paused" or "stopped".
    QString Mode() const;
    qint64 PositionMs() const;
    qint64 LengthMs() const;

    /// Makes `target` the receiver of the next notification; an earlier
    /// receiver is told it was superseded.
    void SetNotify(QObject* target);
    /// Tells the current receiver the command was interrupted.
    void AbortNotify();

    /// How long a play may stand at one position before it counts as failed.
    /// A file cut off in the middle can leave the media system playing for
    /// ever at 0, with nothing to show and no end to report, and a show that
    /// waits for the movie's end would wait with it.
    void SetStallTimeout(int ms) { stallTimeoutMs_ = ms; }

private:
    void OnStatus();
    void OnError();
    void OnFrame(const QVideoFrame& frame);
    void WatchProgress();
    void PostNotify(int flag);
    void SetSourceSize(QSize size);
    void WaitUntil(QMediaPlayer* player, QVideoSink* sink, const std::function<bool()>& done,
                   const QDeadlineTimer& deadline);
    QSize ProbeFrameSize(const QUrl& url, const QDeadlineTimer& deadline);
    void WaitForVideoOutput(const QDeadlineTimer& deadline);
    void PrerollAgain();
    /// How long a load waits for the video window's graphics interface.
    static constexpr int kVideoOutputWaitMs = 1000;
    /// How long a load waits for the first frame before asking for it again.
    static constexpr int kPrerollFrameMs = 700;

    QString alias_;
    QPointer<QVideoWidget> window_;
    QMediaPlayer* player_ = nullptr;
    QPointer<QObject> notify_;
    QEventLoop* abandonLoop_ = nullptr;
    QSize sourceSize_;
    bool loading_ = false;
    bool abandoned_ = false;
    bool failed_ = false;
    bool missingDecoder_ = false;
    bool loaded_ = false;
    bool unknownLength_ = false;
    QTimer progressCheck_;
    QElapsedTimer standing_;
    qint64 watchedPosition_ = 0;
    int stallTimeoutMs_ = 5000;
};

} // namespace platform
