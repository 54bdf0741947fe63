#pragma once
// The caption-less show window. It turns buttons, keys, the mouse, paints and
// media notifications into engine calls, and the engine's requests into
// painting, timers and child windows.

#include "player/PictureSlots.h"
#include "player/PlayerSkin.h"
#include "player/SkinButton.h"
#include "player/VideoSurface.h"
#include "player/core/ContextMenuModel.h"
#include "player/core/EngineServices.h"
#include "player/core/ShowEngine.h"
#include "player/overlay/MotionPainter.h"
#include "player/overlay/TransitionPainter.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPoint>

#include <QPointer>

#include <functional>
#include <map>
#include <memory>

namespace mixer {
class MixerService;
}
namespace sound {
class CSpeakerSlider;
class ShowSoundPlayer;
class SpeakerButtons;
} // namespace sound

namespace player {

class FirstPictureFetch;
class ShowScreenKeeper;

/// What the window is given besides the engine; anything left null gets the
/// window's own default (no sound, no info window, no guard, no videos).
struct PlayerWindowParts {
    kit::Messages* messages = nullptr;
    PictureSound* sound = nullptr;
    InfoPanel* info = nullptr;
    PrintGuard* guard = nullptr;
    SlotLoader* loader = nullptr;
    std::function<std::unique_ptr<VideoSurface>()> videoFactory;
    /// Reads a video's frame size from its header.
    std::function<bool(const std::string& path, int& width, int& height)> videoFrameSize;
    /// The program's main window, kept centred behind the show.
    QWidget* mainWindow = nullptr;
    /// The desktop rectangle; the primary screen when empty.
    QRect desktop;
    /// The system mixer for the volume slider and speaker buttons; PulseAudio when null.
    mixer::MixerService* mixer = nullptr;
    /// The first picture, read ahead while the program started; used by the
    /// window's own loader.
    FirstPictureFetch* firstPicture = nullptr;
};

class PlayerWindow final : public QDialog,
                           public ShowHost,
                           private AdvanceTimer,
                           private TickClock {
    Q_OBJECT

public:
    PlayerWindow(ShowEngine& engine, show::CShowParam& settings, const PlayerWindowParts& parts,
                 QWidget* parent = nullptr);
    ~PlayerWindow() override;

    PlayerSkin& Skin() { return *skin_; }
    SkinButton* Button(int id) const;
    QRect WindowRect() const { return windowRect_; }
    bool Minimised() const { return minimised_; }
    /// Handles one window command as if it had been posted.
    void OnCommand(int id);
    /// The context menu as it would open now (the help file looked up first).
    std::vector<ContextMenuEntry> ContextMenuEntries();
    /// The path shown in the file-name strip: the picture on screen unless the
    /// show-path flag is off or it is built in; a playing video's always.
    std::string FileNameToShow() const;
    bool InfoWindowOpen() { return Info().IsOpen(); }

    void done(int result) override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    // ShowHost
    void PostCommand(int id) override;
    void PostClose() override;
    void RepaintPicture() override;
    void UpdateWindow() override;
    void SetWaitCursor(bool wait) override;
    void EnableNavigationButtons(bool enable) override;
    kit::Rect PictureArea() const override;
    void ReleaseMouse() override;
    kit::Messages& Messages() override { return *messages_; }
    bool AskPassword(std::string& password) override;
    bool RunTimerSettings(TimerSettingsValues& values) override;
    bool VideoFrameSize(const std::string& path, int& width, int& height) override;
    bool OpenVideo(const kit::Rect& rect, const std::string& path) override;
    void PlayVideo() override;
    void PauseVideo() override;
    void RewindVideo() override;
    void DestroyVideo() override;
    void ShowVideoBar(const kit::Rect& video) override;
    void HideVideoBar() override;
    void TransitionBegins() override;

private:
    /// Draws frames at the screen's rate while a transition or a motion runs.
    void StartFrames();
    /// Renders the picture area of `slot` for its motion, once per picture.
    void KeepMotionCopy(const DrawableSlot* slot);
    /// The picture area of `slot` as its motion shows it at `progress`.
    QImage MotionFrame(const DrawableSlot* slot, double progress);
    // AdvanceTimer
    int SetTimer(int id, int milliseconds) override;
    void KillTimer(int id) override;
    // TickClock
    std::uint32_t Milliseconds() override;

    void CreateButtons();
    void CreateVolumeControls();
    void CloseOnce();
    InfoPanel& Info();
    void OpenHelp();

    ShowEngine& engine_;
    show::CShowParam& settings_;
    PlayerWindowParts parts_;
    std::unique_ptr<kit::Messages> ownMessages_;
    kit::Messages* messages_ = nullptr;
    std::unique_ptr<PictureSound> ownSound_;
    std::unique_ptr<InfoPanel> ownInfo_;
    std::unique_ptr<PrintGuard> ownGuard_;
    std::unique_ptr<SlotLoader> ownLoader_;
    std::unique_ptr<VideoSurface> video_;
    sound::ShowSoundPlayer* soundPlayer_ = nullptr;
    mixer::MixerService* mixer_ = nullptr;
    sound::CSpeakerSlider* slider_ = nullptr;
    sound::SpeakerButtons* speakerButtons_ = nullptr;
    ShowScreenKeeper* screenKeeper_ = nullptr;

    QRect windowRect_;
    std::unique_ptr<PlayerSkin> skin_;
    std::map<int, SkinButton*> buttons_;
    int qtTimer_ = 0;
    int waitTimer_ = 0;
    int transitionTimer_ = 0;
    /// Draws frames while the engine's transition runs, one per screen refresh.
    int frameTimer_ = 0;
    TransitionPainter transitionPainter_;
    MotionPainter motionPainter_;
    /// The paint under way is a frame of a transition or motion, not a new picture.
    bool frameTick_ = false;
    QElapsedTimer clock_;
    bool buttonDown_ = false;
    bool dragging_ = false;
    QPoint dragStart_;
    bool minimised_ = false;
    bool painted_ = false;
    bool closed_ = false;
    bool showPath_ = true;
    std::string helpPath_;
};

} // namespace player
