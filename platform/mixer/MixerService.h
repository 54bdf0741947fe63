#pragma once
// The system's speaker volume and mute as the show window sees them: requests
// go out to the mixer's own thread, results and change reports come back as
// queued signals, and the last reported values are kept here on the window
// thread so reading never waits. A subclass supplies the transport.

#include <QObject>
#include <QString>

namespace mixer {

enum class MixerControl { Volume = 1, Mute = 2 };

/// How opening the mixer went, in the terms of the volume control's failure paths.
enum class OpenResult {
    Pending,    ///< not asked, or no answer yet
    NoDevice,   ///< no sound server: nothing opened, controls stay without effect
    OpenFailed, ///< a server, but connecting or asking it failed
    NoControl,  ///< connected, but no speaker line (default sink) to control
    Ok,
};

class MixerService : public QObject {
    Q_OBJECT

public:
    explicit MixerService(QObject* parent = nullptr);
    ~MixerService() override;

    /// Opens the mixer once; `opened` follows (queued), also for later calls.
    void Open();
    OpenResult Result() const { return result_; }
    /// Connected and a speaker line present.
    bool HasControl() const { return result_ == OpenResult::Ok && haveLine_; }
    quint32 Minimum() const { return 0; }
    quint32 Maximum() const { return maximum_; }
    /// Last reported values; valid when HasControl().
    quint32 Volume() const { return volume_; }
    bool Muted() const { return muted_; }
    QString LineName() const { return lineName_; }

    /// Sets the volume of every channel of the line; ignored without a control.
    void WriteVolume(quint32 value);
    void WriteMute(bool muted);

signals:
    void opened(mixer::OpenResult result);
    /// A control's value changed (by us or by anyone else).
    void controlChanged(mixer::MixerControl control);

protected:
    virtual void RequestOpen() = 0;
    virtual void RequestVolume(quint32 value) = 0;
    virtual void RequestMute(bool muted) = 0;

    // Called on the window thread with what the mixer reported.
    void DeliverOpened(mixer::OpenResult result, quint32 maximum, const QString& lineName);
    void DeliverState(bool haveLine, quint32 volume, bool muted);

private:
    OpenResult result_ = OpenResult::Pending;
    bool requested_ = false;
    bool haveLine_ = false;
    quint32 maximum_ = 0;
    quint32 volume_ = 0;
    bool muted_ = false;
    QString lineName_;
};

} // namespace mixer

Q_DECLARE_METATYPE(mixer::OpenResult)
Q_DECLARE_METATYPE(mixer::MixerControl)
